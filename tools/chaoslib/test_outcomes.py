"""How the chaos command judges a play: each outcome from the output that shows it.

    python3 -m unittest discover -s tools/chaoslib
"""

import tempfile
import unittest
from pathlib import Path

import outcomes
from outcomes import Play, judge
from reading import alert_buttons, pay_claims, pay_unknowns, read_failure, requests_by_line

HOME = "[nav] <img_logo>\n[pager] <banner-1.png>\n[pages] 1 of 3\n[button] 预约参观\n"
PAYING = "[nav] 支付方式 [back]\n[row] 个人账户余额\n"


def steps(*blocks):
    """Verbose output: (line, command, screen) per command."""
    return "".join("== line %d: %s\n%s" % block for block in blocks)


def log(*lines):
    return "".join(line + "\n" for line in lines)


def stop(line, reason, screen):
    return "script line %d: %s\n%s" % (line, reason, screen)


NORMAL_PAY = Play(
    returncode=0,
    stdout=steps((1, 'tap "个人账户余额"', PAYING + "[progress]\n[alert] 支付成功 | [确定]\n"),
                 (2, 'tap "确定"', HOME)),
    stderr=log("script: line 1 (tap)", "service : QN_APP_PAY_VALIDATE, params = {}",
               "service : QN_APP_ACCOUNT_PAY, params = {}", "script: line 2 (tap)"),
    payments=1)


def paying(outcome_screen, returncode=0, stderr_tail="", payments=0, more=""):
    """The paying road with QN_APP_ACCOUNT_PAY misbehaving, its alert as given."""
    return Play(
        returncode=returncode,
        stdout=steps((1, 'tap "个人账户余额"', PAYING + outcome_screen)) + more,
        stderr=log("script: line 1 (tap)", "service : QN_APP_PAY_VALIDATE, params = {}",
                   "service : QN_APP_ACCOUNT_PAY, params = {}") + stderr_tail,
        payments=payments)


class ReadingTest(unittest.TestCase):
    def test_requests_belong_to_the_line_whose_command_sent_them(self):
        asked = requests_by_line(log(
            "service : QN_APP_TOP_IMG, params = {}", "script: line 12 (type)",
            "script: line 13 (tap)", "requestCode", "requestAccessToken",
            "service : QN_APP_USER_INFO, params = {}", "script: line 80 (tap)",
            "wallet: pay an order of 725 characters in the simulated wallet (success)",
            "card: pay in the simulated card screen in mode \"00\" (success)",
            "card: ask the simulated card screen what became of the payment"))
        self.assertEqual(asked, {0: ["QN_APP_TOP_IMG"],
                                 13: ["getCode", "getAccessToken", "QN_APP_USER_INFO"],
                                 80: ["wallet", "card", "card-result"]})

    def test_a_failure_is_its_line_reason_and_screen_before_any_report(self):
        failure = read_failure(log("script: line 3 (tap)", "script line 4: not shown",
                                   "[nav] 登录", "[label] 一", "  二", "-----------",
                                   "Suppressions used:"))
        self.assertEqual((failure.line, failure.reason), (4, "not shown"))
        self.assertEqual(failure.screen, ["[nav] 登录", "[label] 一", "  二"])
        self.assertIsNone(read_failure("script: line 3 (tap)\n"))

    def test_alert_buttons_and_new_payment_claims(self):
        self.assertEqual(alert_buttons("[alert] 确定要删除该成员吗？ | [取消] [确定]"), ["取消", "确定"])
        self.assertEqual(alert_buttons("[alert] [OK]"), ["OK"])
        paid = ["[alert] 支付成功 | [确定]"]
        self.assertEqual(pay_claims([paid, paid, [], paid, ["[alert] 支付已取消 | [确定]"]]), 2)
        unknown = ["[alert] 支付结果未知，请稍后在订单列表中查看 | [确定]"]
        processing = ["[alert] 支付结果确认中，请稍后查看订单 | [确定]"]
        self.assertEqual(pay_unknowns([unknown, unknown, paid, processing, [], unknown]), 3)
        self.assertEqual(pay_claims([unknown, processing]), 0)


class JudgeTest(unittest.TestCase):
    def verdict(self, play, mode="notjson", service="QN_APP_ACCOUNT_PAY"):
        return judge(NORMAL_PAY, service, mode, play)

    def test_a_failure_told_and_a_stop_at_the_check_after_it_is_ok(self):
        play = paying("[progress]\n[alert] 无法读取服务器的回答 | [确定]\n", returncode=1,
                      stderr_tail=stop(2, 'the alert does not show "支付成功"',
                                       PAYING + "[alert] 无法读取服务器的回答 | [确定]\n"))
        verdict = self.verdict(play)
        self.assertEqual((verdict.outcome, verdict.stopped_at, verdict.cell()),
                         ("ok", 2, "ok@2"))

    def test_crashes_and_sanitizer_reports(self):
        cases = [
            (-11, "", "crash"),
            (1, "==7==ERROR: AddressSanitizer: SEGV on unknown address 0x0\n", "crash"),
            (-6, "terminate called after throwing an instance of 'std::out_of_range'\n",
             "crash"),
            (1, "==7==ERROR: AddressSanitizer: heap-use-after-free on address\n", "sanitizer"),
            (1, "Json.cpp:12:5: runtime error: signed integer overflow\n", "sanitizer"),
            (23, "==7==ERROR: LeakSanitizer: detected memory leaks\n", "sanitizer"),
        ]
        for returncode, report, outcome in cases:
            play = paying("[alert] 无法读取服务器的回答 | [确定]\n", returncode, report)
            self.assertEqual(self.verdict(play).outcome, outcome, report)

    def test_no_end_or_no_settling_is_a_hang(self):
        self.assertEqual(self.verdict(paying("", returncode=None)).outcome, "hang")
        unsettled = paying("", 1, stop(2, "did not settle within 15 s: 1 request", ""))
        self.assertEqual(self.verdict(unsettled).outcome, "hang")

    def test_a_spinner_without_an_alert_over_it_is_left_up(self):
        self.assertEqual(self.verdict(paying("[progress]\n")).outcome, "overlay")
        # A toast goes by itself, and a spinner under an alert goes with it.
        self.assertEqual(self.verdict(paying("[toast] 已复制\n")).outcome, "ok")
        play = paying("[progress]\n[alert] 无法读取服务器的回答 | [确定]\n", 1,
                      stop(2, "no", PAYING + "[progress]\n[alert] 无法读取服务器的回答 | [确定]\n"))
        self.assertEqual(self.verdict(play).outcome, "ok")
        play.probe = (PAYING + "[progress]\n").splitlines()
        self.assertEqual(self.verdict(play).outcome, "overlay")

    def test_the_success_screen_after_a_failed_service_is_false_success(self):
        shown_as_paid = paying("[progress]\n[alert] 支付成功 | [确定]\n",
                               more=steps((2, 'tap "确定"', HOME)))
        verdict = self.verdict(shown_as_paid, "http500")
        self.assertEqual(verdict.outcome, "false-success")
        self.assertIn("line 1", verdict.detail)
        # The banner moving on between the plays changes nothing.
        moved = paying("[progress]\n[alert] 支付成功 | [确定]\n",
                       more=steps((2, 'tap "确定"', HOME.replace("1 of 3", "2 of 3"))))
        self.assertEqual(self.verdict(moved, "reset").outcome, "false-success")

    def test_payments_are_checked_with_the_gateway(self):
        claimed = paying("[progress]\n[alert] 支付成功 | [确定]\n", payments=0)
        # Another service failing is no failure of the payment, but the gateway took nothing.
        self.assertEqual(self.verdict(claimed, "empty", "QN_APP_TOP_IMG").outcome,
                         "false-success")
        claimed.payments = 1
        self.assertEqual(self.verdict(claimed, "empty", "QN_APP_TOP_IMG").outcome, "ok")
        # A yes without results is no payment: only the gateway's record says what was paid.
        odd_yes = paying("[progress]\n[alert] 支付成功 | [确定]\n", payments=0)
        odd_yes.gateway_log = ["gateway: 127.0.0.1 POST /entry/services/oauth/srv/route "
                               "QN_APP_ACCOUNT_PAY 200 misbehave null 1ms"]
        self.assertEqual(self.verdict(odd_yes, "null").outcome, "false-success")
        self.assertEqual(self.verdict(odd_yes, "wrongtype").outcome, "false-success")

    def test_a_payment_taken_must_not_be_told_as_failed(self):
        cases = [
            # (what the member was told, payments the gateway took, outcome)
            ("[alert] 无法连接服务器 | [确定]\n", 1, "false-failure"),
            ("[alert] 支付失败 | [确定]\n", 1, "false-failure"),
            ("[alert] 支付结果未知，请稍后在订单列表中查看 | [确定]\n", 1, "ok"),
            ("[alert] 支付结果确认中，请稍后查看订单 | [确定]\n", 1, "ok"),
            ("[alert] 支付成功 | [确定]\n", 1, "ok"),
            ("[alert] 支付成功 | [确定]\n", 0, "false-success"),
            ("[alert] 支付失败 | [确定]\n", 0, "ok"),
            ("[alert] 支付结果未知，请稍后在订单列表中查看 | [确定]\n", 0, "ok"),
        ]
        for told, taken, outcome in cases:
            play = paying("[progress]\n" + told, 1,
                          stop(2, "not shown", PAYING + "[progress]\n" + told), payments=taken)
            # Only "lost" does the work; in the other modes the gateway takes nothing.
            for mode in ("lost",) if taken else ("lost", "reset", "null"):
                self.assertEqual(self.verdict(play, mode).outcome, outcome, (told, taken, mode))
        # Two payments taken, one told as made and one as not known: nothing told falsely.
        both = paying("[progress]\n[alert] 支付成功 | [确定]\n", payments=2,
                      more=steps((2, 'tap "确定"', PAYING),
                                 (3, 'tap "个人账户余额"',
                                  PAYING + "[alert] 支付结果未知，请稍后在订单列表中查看 | [确定]\n")))
        self.assertEqual(self.verdict(both, "lost").outcome, "ok")
        both.payments = 3
        self.assertEqual(self.verdict(both, "lost").outcome, "false-failure")

    def test_a_service_sent_once_that_arrives_again_is_resent(self):
        def arrived(*services):
            return ["gateway: 127.0.0.1 POST /entry/services/oauth/srv/route %s 200 Y 1ms"
                    % service for service in services]
        cases = [
            # (what reached the gateway, outcome)
            (arrived("QN_APP_PAY_VALIDATE", "QN_APP_ACCOUNT_PAY"), "ok"),
            (arrived("QN_APP_PAY_VALIDATE", "QN_APP_ACCOUNT_PAY", "QN_APP_ACCOUNT_PAY"),
             "resent"),
            # A query may arrive again: nothing moves.
            (arrived("QN_APP_PAY_VALIDATE", "QN_APP_PAY_VALIDATE", "QN_APP_ACCOUNT_PAY"), "ok"),
            # Every service the client does not send as a query is sent once, whether or not
            # the member is told of it.
            (arrived("QN_APP_ACCOUNT_PAY", "QN_APP_CONTRACT_AGREEMENT",
                     "QN_APP_CONTRACT_AGREEMENT"), "resent"),
            # Pictures and the chaos tool's own control requests are not the app's sends.
            (arrived("QN_APP_ACCOUNT_PAY") + [
                "gateway: 127.0.0.1 GET /static/banners/banner-1.png - 200 - 1ms",
                "gateway: 127.0.0.1 GET /static/banners/banner-1.png - 200 - 1ms",
                "gateway: 127.0.0.1 POST /__control control 200 - 1ms",
                "gateway: 127.0.0.1 POST /__control control 200 - 1ms"], "ok"),
        ]
        for log_lines, outcome in cases:
            play = paying("[progress]\n[alert] 支付成功 | [确定]\n", payments=1)
            play.gateway_log = log_lines
            verdict = self.verdict(play, "lost")
            self.assertEqual(verdict.outcome, outcome, log_lines)
        play.gateway_log = arrived("QN_APP_ACCOUNT_PAY") * 5
        self.assertIn("QN_APP_ACCOUNT_PAY reached the gateway 5 time(s), the app sent it 1",
                      self.verdict(play, "lost").detail)

    def test_the_read_only_services_are_the_clients_own_table(self):
        self.assertIn("QN_APP_PAY_VALIDATE", outcomes.READ_ONLY)
        self.assertIn("QN_APP_SCORE_DETAIL", outcomes.READ_ONLY)
        self.assertNotIn("QN_APP_ACCOUNT_PAY", outcomes.READ_ONLY)
        with tempfile.TemporaryDirectory() as folder:
            missing = Path(folder) / "ReadOnlyServices.cpp"
            missing.write_text("namespace {}\n", encoding="utf-8")
            with self.assertRaises(ValueError):
                outcomes.read_only_services(missing)

    def test_a_slow_answer_must_not_stop_the_road(self):
        play = paying("[alert] 支付成功 | [确定]\n", 1, stop(2, "not shown", HOME), payments=1)
        self.assertEqual(self.verdict(play, "delay:1").outcome, "stopped")
        self.assertEqual(self.verdict(play, "fail:1005", "QN_APP_TOP_IMG").outcome, "ok")

    def test_an_alert_without_words_is_blank(self):
        play = paying("[alert] [OK]\n", 1, stop(2, "not shown", PAYING + "[alert] [OK]\n"))
        self.assertEqual(self.verdict(play, "empty").outcome, "blank-alert")

    def test_an_end_without_a_failure_or_report_is_an_error(self):
        self.assertEqual(self.verdict(paying("", 2, "quorin: bad flag\n")).outcome, "error")


if __name__ == "__main__":
    unittest.main()
