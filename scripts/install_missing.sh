# Sourced by the set-up scripts: kv_install_missing WHO PACKAGE... installs the Debian
# packages that are not installed yet (as root, or through sudo), without recommends.
# Packages of a foreign architecture (name:i386) make sure the architecture is enabled.

kv_as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$KV_WHO: needs root or sudo to install packages" >&2
    return 1
  fi
}

# A name without architecture matches every installed architecture (libx11-6 comes as
# amd64 and i386 with Wine): one installed is enough.
kv_installed() { dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -qx "install ok installed"; }

kv_install_missing() {
  KV_WHO=$1
  shift
  local missing=() p
  for p in "$@"; do kv_installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "$KV_WHO: installing ${missing[*]}"
  case " ${missing[*]}" in
    *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || kv_as_root dpkg --add-architecture i386 ;;
  esac
  kv_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  kv_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
