# Sourced by run.sh and test.sh: makes a display and a Wine prefix ready for the Windows
# programs, and keeps a wineserver running until kv_display_stop.
#
#   . scripts/display.sh        (then: kv_wine PROGRAM.exe ARGS..., trap kv_display_stop EXIT)
#
# Without a usable DISPLAY it starts Xvfb on a free display number. The Wine prefix
# (build/wineprefix, 32-bit) is created once and reused; it is set to a virtual desktop
# (without one every window waits about 2 s for a window manager) and shows no crash
# dialogs. Programs run with LANG=de_DE.UTF-8: German number and date settings,
# code page 1252.

KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="$KV_ROOT/build/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installers: the runtime needs neither, and their dialogs would wait.
export WINEDLLOVERRIDES="mscoree,mshtml="
export KV_WINE_LANG=de_DE.UTF-8

# Written into the prefix once it is complete; a changed text makes a new prefix.
KV_PREFIX_STAMP="kelvrun prefix 1: win32, desktop Default 1024x768, ShowCrashDialog 0"
KV_XVFB_PID=
KV_WINESERVER_STARTED=

# LC_ALL as well: without the Linux locale installed, Wine takes LANG alone for C.
kv_wine() { LANG=$KV_WINE_LANG LC_ALL=$KV_WINE_LANG wine "$@"; }

kv_display_usable() {
  [ -n "${DISPLAY:-}" ] || return 1
  case $DISPLAY in
    :* | unix:*)
      local n=${DISPLAY#*:}
      n=${n%%.*}
      [ -S "/tmp/.X11-unix/X$n" ]
      ;;
    *) return 0 ;;  # a remote display: trust it
  esac
}

kv_start_xvfb() {
  local fd_file log
  mkdir -p "$KV_ROOT/build"
  fd_file=$(mktemp "$KV_ROOT/build/xvfb-display.XXXXXX")
  log="$KV_ROOT/build/xvfb.log"
  # -displayfd: Xvfb picks the first free display number and writes it once it is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >"$log" 2>&1 &
  KV_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$fd_file" ] && break
    kill -0 "$KV_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$fd_file" ]; then
    echo "display.sh: Xvfb did not start (see $log)" >&2
    rm -f "$fd_file"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  echo "display.sh: started Xvfb on $DISPLAY (pid $KV_XVFB_PID)"
}

kv_make_prefix() {
  if [ "$(cat "$WINEPREFIX/.kelvrun-ready" 2>/dev/null)" = "$KV_PREFIX_STAMP" ]; then
    return 0
  fi
  echo "display.sh: creating the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  LANG=$KV_WINE_LANG wineboot -i >"$KV_ROOT/build/wineboot.log" 2>&1 || {
    echo "display.sh: wineboot failed (see build/wineboot.log)" >&2
    return 1
  }
  local reg="$WINEPREFIX/kelvrun.reg"
  cat >"$reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
  LANG=$KV_WINE_LANG wine regedit /S "$reg" >>"$KV_ROOT/build/wineboot.log" 2>&1
  # The registry reaches the prefix's files when the server ends.
  wineserver -w
  grep -q '"Default"="1024x768"' "$WINEPREFIX/user.reg" || {
    echo "display.sh: the prefix's registry settings did not take" >&2
    return 1
  }
  echo "$KV_PREFIX_STAMP" >"$WINEPREFIX/.kelvrun-ready"
}

kv_display_start() {
  if ! kv_display_usable; then
    kv_start_xvfb || return 1
  fi
  kv_make_prefix || return 1
  if wineserver -p 2>/dev/null; then KV_WINESERVER_STARTED=1; fi
}

# Ends what kv_display_start started: the wineserver (with any program still running in
# the prefix) and Xvfb.
kv_display_stop() {
  if [ -n "$KV_WINESERVER_STARTED" ]; then
    wineserver -k 2>/dev/null
    KV_WINESERVER_STARTED=
  fi
  if [ -n "$KV_XVFB_PID" ]; then
    kill "$KV_XVFB_PID" 2>/dev/null
    wait "$KV_XVFB_PID" 2>/dev/null
    KV_XVFB_PID=
  fi
}

kv_display_start
