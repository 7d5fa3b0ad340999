"""Judging one play of a road under a misbehaving service against the road's normal play."""

import re
from collections import Counter
from dataclasses import dataclass, field
from pathlib import Path

from gateway import service_of
from reading import (alert_of, crash_report, has_spinner, is_blank_alert, pay_claims,
                     pay_unknowns, read_failure, read_steps, requests_by_line, sanitizer_report,
                     steady)

# Modes in which the service never does its work: whatever the app then tells the member, it
# must not be that the work was done. ("lost" does the work and drops the answer: a member told
# that it failed is not told a falsehood, except of money, which is judged by the gateway's
# record in every mode.)
FAILING_MODES = {"fail", "empty", "notjson", "http500", "hang", "reset"}
# The normal answer, late: the road must play as it does normally.
SLOW_MODES = {"delay"}

# Services whose success the member is told of: a payment, an order, a change, a door, a
# report, a sign-in. When one of these fails, the screen after its script line must not be
# the one its success leaves.
TOLD_OF = {
    "getCode", "getAccessToken", "wallet", "card",
    "QN_APP_PAY_VALIDATE", "QN_APP_PAY", "QN_APP_ACCOUNT_PAY", "QN_APP_SCORE_RECHARGE",
    "QN_APP_QUICK_ORDER", "QN_APP_ORDER_CHANGE", "QN_APP_SCANNER_OPEN_DOOR",
    "QN_APP_REPAIR_RECORD", "QN_APP_PROJECT_VISIT", "QN_APP_USERINFO_CHANGE",
    "QN_APP_PWD_CHANGE", "QN_APP_PHONE_CHANGE", "QN_APP_SUGGEST", "QN_APP_USER_REG",
    "QN_APP_FORGET_PWD", "QN_APP_HEAD_IMG", "QN_APP_MEMBER_ADD_CHANGE", "QN_APP_MEMBER_REMOVE",
    "QN_APP_MESSAGE_REMOVE", "QN_APP_5T_ACT_APPLY",
}
# Every service but those the client sends as repeatable queries (its table in
# core/gateway/ReadOnlyServices.cpp, read here so that the two never differ) moves money or
# makes or changes a record: each reaches the gateway as often as the app sent it, never again
# by itself (a transport that sends a request anew when its connection dies would pay twice).
READ_ONLY_TABLE = Path(__file__).resolve().parents[2] / "core" / "gateway" / "ReadOnlyServices.cpp"


def read_only_services(path=READ_ONLY_TABLE):
    text = path.read_text(encoding="utf-8")
    table = re.search(r"kReadOnly\s*=\s*\{(.*?)\};", text, re.S)
    if not table:
        raise ValueError("%s: no kReadOnly table" % path)
    return set(re.findall(r'"([A-Za-z0-9_]+)"', re.sub(r"//[^\n]*", "", table.group(1))))


READ_ONLY = read_only_services()
# What a gateway log line names that is no service the app sends: no line, a static file, the
# chaos tool's own control requests.
NOT_THE_APPS = {None, "-", "control"}


# Outcomes, the worst first; "ok" covers a road that stopped at a check after the failure.
FAULTS = ["crash", "sanitizer", "hang", "false-success", "false-failure", "resent", "overlay",
          "blank-alert", "stopped", "error"]


def mode_kind(mode):
    return mode.split(":", 1)[0]


@dataclass
class Play:
    """What one play left behind."""
    returncode: object          # None when it was stopped for taking too long
    stdout: str
    stderr: str
    gateway_log: list = field(default_factory=list)  # the app's requests only
    seconds: float = 0.0
    payments: object = None     # payments the gateway took during the play (None: not asked)
    probe: object = None        # the screen after the stop's alert was dismissed (a list)

    def steps(self):
        return read_steps(self.stdout)

    def failure(self):
        return read_failure(self.stderr)

    def requests(self):
        return requests_by_line(self.stderr)

    def screens(self):
        """Every settled screen in order: after each command, then where the script stopped."""
        screens = [step.screen for step in self.steps()]
        failure = self.failure()
        if failure and "did not settle" not in failure.reason:
            screens.append(failure.screen)
        return screens


@dataclass
class Verdict:
    outcome: str                # "ok" or one of FAULTS
    detail: str = ""
    stopped_at: object = None   # the script line where an ok play stopped (None: played through)

    def cell(self):
        if self.outcome != "ok":
            return self.outcome.upper()
        return "ok" if self.stopped_at is None else "ok@%d" % self.stopped_at


def judge(normal, service, mode, play):
    """The verdict on `play` (the road with `service` in `mode`) beside the `normal` play."""
    failure = play.failure()
    if play.returncode is None:
        return Verdict("hang", "no end within %.0f s" % play.seconds)
    crash = crash_report(play.stderr)
    if crash or play.returncode < 0:
        return Verdict("crash", crash or "ended by signal %d" % -play.returncode)
    report = sanitizer_report(play.stderr)
    if report:
        return Verdict("sanitizer", report)
    if failure and "did not settle" in failure.reason:
        return Verdict("hang", "line %d: %s" % (failure.line, failure.reason))
    if play.returncode != 0 and failure is None:
        last = play.stderr.strip().splitlines()[-1:] or ["(nothing)"]
        return Verdict("error", "exit code %d: %s" % (play.returncode, last[0]))

    shown_as_done = false_success(normal, service, mode, play)
    if shown_as_done:
        return Verdict("false-success", shown_as_done)
    shown_as_failed = false_failure(play)
    if shown_as_failed:
        return Verdict("false-failure", shown_as_failed)
    sent_again = resent(play)
    if sent_again:
        return Verdict("resent", sent_again)
    left_up = overlay_left_up(play)
    if left_up:
        return Verdict("overlay", left_up)
    wordless = blank_alert(play)
    if wordless:
        return Verdict("blank-alert", wordless)
    if failure is None:
        return Verdict("ok")
    if mode_kind(mode) in SLOW_MODES:
        return Verdict("stopped", "line %d: %s" % (failure.line, failure.reason))
    return Verdict("ok", failure.reason, failure.line)


def false_success(normal, service, mode, play):
    """Why the play shows a failed service as a success, or None."""
    kind = mode_kind(mode)
    if kind in FAILING_MODES and service in TOLD_OF:
        normal_screens = {step.line: steady(step.screen) for step in normal.steps()}
        normal_asked = normal.requests()
        screens = {step.line: steady(step.screen) for step in play.steps()}
        for line, asked in sorted(play.requests().items()):
            if service not in asked or service not in normal_asked.get(line, []):
                continue
            if line in screens and screens[line] == normal_screens.get(line):
                return "line %d shows what it shows when %s succeeds" % (line, service)
    if play.payments is not None:
        # Money is judged by the gateway's record, whatever the answers said.
        claimed = pay_claims(play.screens())
        if claimed > play.payments:
            return "%d payment(s) reported as made, the gateway took %d" % (claimed,
                                                                            play.payments)
    return None


def false_failure(play):
    """Why the play tells a payment the gateway took as not made, or None: each payment taken
    and not told as made must be told as not known yet ("支付结果…"), never as failed."""
    if play.payments is None:
        return None
    screens = play.screens()
    untold = play.payments - pay_claims(screens)
    if untold > pay_unknowns(screens):
        return "the gateway took %d payment(s), %d reported as made, %d as not known yet" % (
            play.payments, pay_claims(screens), pay_unknowns(screens))
    return None


def arrivals(play):
    """{service: how often it reached the gateway} for the services sent once."""
    arrived = Counter(service_of(line) for line in play.gateway_log)
    return {service: count for service, count in sorted(arrived.items())
            if service not in READ_ONLY and service not in NOT_THE_APPS}


def resent(play):
    """Which service sent once reached the gateway more often than the app sent it, or None."""
    sent = Counter(service for asked in play.requests().values() for service in asked)
    for service, count in arrivals(play).items():
        if count > sent[service]:
            return "%s reached the gateway %d time(s), the app sent it %d time(s)" % (
                service, count, sent[service])
    return None


def overlay_left_up(play):
    """Where a progress overlay stays up with nothing in flight and no alert over it, or None."""
    for step in play.steps():
        if has_spinner(step.screen) and alert_of(step.screen) is None:
            return "line %d: the progress overlay is up after its request ended" % step.line
    failure = play.failure()
    if failure and has_spinner(failure.screen) and alert_of(failure.screen) is None:
        return "line %d (the stop): the progress overlay is up after its request ended" % (
            failure.line)
    if play.probe is not None and has_spinner(play.probe) and alert_of(play.probe) is None:
        return ("line %d (the stop): the progress overlay stays after its alert is dismissed"
                % failure.line)
    return None


def blank_alert(play):
    """Where an alert shows buttons and no words (a failure the member is told nothing of)."""
    for step in play.steps():
        if is_blank_alert(alert_of(step.screen)):
            return "line %d: an alert with no title and no message" % step.line
    failure = play.failure()
    if failure and is_blank_alert(alert_of(failure.screen)):
        return "line %d (the stop): an alert with no title and no message" % failure.line
    return None


def needs_probe(play):
    """Whether the stop shows an alert over a spinner: dismissing it must take both away."""
    failure = play.failure()
    return (failure is not None and "did not settle" not in failure.reason
            and has_spinner(failure.screen) and alert_of(failure.screen) is not None)
