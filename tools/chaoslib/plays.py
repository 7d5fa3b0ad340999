"""One play of a road: a fresh demo gateway, the service told to misbehave, the program run
headless and verbose on the script, and what the gateway says was paid before and after."""

import os
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

from gateway import CONTROL_ROUTE, Gateway, GatewayError
from outcomes import Play
from reading import alert_buttons, alert_of, read_failure, read_steps

# HTTP requests give up after this long (the program's test aid), so that "hang" costs seconds.
REQUEST_TIMEOUT = 3.0
DELAY_SECONDS = 1
MODES = ["fail:1005", "null", "wrongtype", "empty", "notjson", "http500",
         "delay:%d" % DELAY_SECONDS, "hang", "reset", "lost"]


@dataclass
class Build:
    quorin: Path
    gateway: Path
    gateway_settings: Path
    examples: Path

    @staticmethod
    def at(build_dir, source_dir):
        return Build(quorin=build_dir / "app" / "quorin",
                     gateway=build_dir / "gateway" / "quorin-gateway",
                     gateway_settings=source_dir / "gateway" / "data" / "settings.json",
                     examples=source_dir / "examples")

    def problems(self):
        return ["%s: not built" % path for path in (self.quorin, self.gateway)
                if not os.access(path, os.X_OK)]


def play(build, script, folder, service=None, mode=None, limit=600, ask_payments=False):
    """Plays `script` in `folder` with `service` in `mode` (none: normally)."""
    folder.mkdir(parents=True, exist_ok=True)
    gateway = Gateway(str(build.gateway), build.gateway_settings)
    try:
        before = gateway.payments_of_demo_member() if ask_payments else None
        if service:
            gateway.misbehave(service, mode)
        start = gateway.fence()
        returncode, seconds = _run_program(build, script, folder, gateway.base, limit)
        gateway.behave()
        end = gateway.fence()
        log = [line for line in gateway.log[start:end] if CONTROL_ROUTE not in line]
        payments = None
        if before is not None:
            try:
                payments = len(gateway.payments_of_demo_member() - before)
            except GatewayError as error:
                # A road stopped before it put the demo password back.
                (folder / "payments.txt").write_text(str(error) + "\n")
    finally:
        gateway.stop()
    (folder / "gateway.log").write_text("\n".join(gateway.log) + "\n")
    return Play(returncode=returncode, stdout=_read(folder / "stdout.txt"),
                stderr=_read(folder / "stderr.txt"), gateway_log=log, seconds=seconds,
                payments=payments)


def probe_after_stop(build, script, folder, failure, service, mode, limit):
    """The screen once the alert shown at the stop is dismissed (its first button), replaying
    the road up to the line before the stop; None when the replay does not get there."""
    lines = Path(script).read_text(encoding="utf-8").splitlines()[:failure.line - 1]
    buttons = alert_buttons(alert_of(failure.screen) or "")
    if not buttons:
        return None
    button = buttons[0].replace("\\", "\\\\").replace('"', '\\"')
    probe = folder / "probe.txt"
    probe.write_text("\n".join(lines + ['tap "%s"' % button, "screen"]) + "\n",
                     encoding="utf-8")
    played = play(build, probe, folder / "probe", service, mode, limit)
    steps = read_steps(played.stdout)
    if played.returncode != 0 or read_failure(played.stderr) or not steps:
        return None
    return steps[-1].screen


def _run_program(build, script, folder, base, limit):
    arguments = [str(build.quorin), "--headless", "--gateway", base, "--data-dir",
                 str(folder / "data"), "--script", str(script), "--snapshots",
                 str(folder / "snapshots"), "--verbose", "--request-timeout",
                 str(REQUEST_TIMEOUT)]
    started = time.monotonic()
    with open(folder / "stdout.txt", "wb") as out, open(folder / "stderr.txt", "wb") as err:
        try:
            completed = subprocess.run(arguments, stdout=out, stderr=err,
                                       stdin=subprocess.DEVNULL, timeout=limit, check=False)
            returncode = completed.returncode
        except subprocess.TimeoutExpired:
            returncode = None
    return returncode, time.monotonic() - started


def _read(path):
    return path.read_text(encoding="utf-8", errors="replace")
