"""The sound card of an end-to-end run that selects tests under sound/: ALSA's default
device becomes a file sink, so that each wave played (sndPlaySound, MCI play) appends
its sample bytes unchanged to build/e2e/.sound/capture.raw, faster than real time. No
sound card and no sound server are needed.

Wine's ALSA driver reads the user's ALSA configuration from $XDG_CONFIG_HOME/alsa/asoundrc:
the runner sets XDG_CONFIG_HOME for Wine while the tests run. The scripts get
${CAPTURE}, the capture file as a Windows path (the driver's empty_file and expect_same
look at it)."""
import contextlib
import os

ASOUNDRC = 'pcm.!default { type file; slave.pcm "null"; file "|cat >>%s"; format "raw" }\n'


def selected(tests):
    return any(t.name.startswith("sound/") for t in tests)


@contextlib.contextmanager
def prepared(tests, work, windows_path):
    """Yields the driver variables as NAME=VALUE texts; none when no sound test runs."""
    if not selected(tests):
        yield []
        return
    folder = work / ".sound"
    (folder / "alsa").mkdir(parents=True, exist_ok=True)
    capture = folder / "capture.raw"
    (folder / "alsa" / "asoundrc").write_text(ASOUNDRC % capture)
    capture.write_bytes(b"")
    saved = os.environ.get("XDG_CONFIG_HOME")
    os.environ["XDG_CONFIG_HOME"] = str(folder)
    try:
        yield ["CAPTURE=" + windows_path(capture)]
    finally:
        if saved is None:
            del os.environ["XDG_CONFIG_HOME"]
        else:
            os.environ["XDG_CONFIG_HOME"] = saved
