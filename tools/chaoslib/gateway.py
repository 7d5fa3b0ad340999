"""The demo gateway as the chaos command uses it: started per play with its control route, its
request log read as it is written, and asked as the demo member what was paid."""

import base64
import hashlib
import json
import subprocess
import threading
import urllib.parse
import urllib.request

OPEN_ROUTE = "/entry/services/open/srv/route"
OAUTH_ROUTE = "/entry/services/oauth/srv/route"
LOGIN_ROUTE = "/entry/archOauthScope.do"
CONTROL_ROUTE = "/__control"
# The member every paying road pays as.
DEMO_ACCOUNT = "13800000000"
DEMO_PASSWORD = "demo1234"
# How long the tool waits for the gateway itself (start, its own requests, a log line).
WAIT_SECONDS = 30


class GatewayError(Exception):
    pass


class Gateway:
    """One demo gateway on a free loopback port, misbehaving only when told through control."""

    def __init__(self, program, settings_file):
        with open(settings_file, encoding="utf-8") as file:
            self.settings = json.load(file)
        self.process = subprocess.Popen(
            [program, "--port", "0", "--enable-control"], stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True, encoding="utf-8",
            errors="replace")
        self.base = self.process.stdout.readline().strip()
        if not self.base.startswith("http://"):
            self.stop()
            raise GatewayError("the gateway did not start: " + self.base)
        self.log = []
        self._grew = threading.Condition()
        self._reader = threading.Thread(target=self._read_log, daemon=True)
        self._reader.start()

    def _read_log(self):
        for line in self.process.stderr:
            with self._grew:
                self.log.append(line.rstrip("\n"))
                self._grew.notify_all()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def fence(self):
        """The length of the log once every request answered so far is in it: the control
        route is asked and its own line awaited."""
        self._request("GET", CONTROL_ROUTE)
        with self._grew:
            done = self._grew.wait_for(
                lambda: any(" GET %s " % CONTROL_ROUTE in line
                            for line in self.log[self._fenced:]),
                WAIT_SECONDS)
            if not done:
                raise GatewayError("the gateway's log stopped")
            self._fenced = len(self.log)
            return self._fenced

    _fenced = 0

    def misbehave(self, service, mode):
        self._request("POST", CONTROL_ROUTE, {"set": {service: mode}})

    def behave(self):
        self._request("POST", CONTROL_ROUTE, {"reset": True})

    def payments_of_demo_member(self):
        """The demo member's payments and top-ups the gateway has recorded, by record id."""
        token = self._sign_in(DEMO_ACCOUNT, DEMO_PASSWORD)
        body = {"service_code": "QN_APP_SCORE_DETAIL", "language": "zh_CN", "version": "2.0"}
        answer = self._request("POST", OAUTH_ROUTE, body, {"oauth_token": token})
        if answer.get("status") != "Y" or not isinstance(answer.get("results"), list):
            raise GatewayError("QN_APP_SCORE_DETAIL: %s" % answer.get("errorCode"))
        return {record.get("record_id") for record in answer["results"]
                if record.get("record_type") in ("PAY", "RECHARGE")}

    def _sign_in(self, account, password):
        client = {"client_id": self.settings["client_id"],
                  "client_secret": self.settings["client_secret"]}
        code = self._login({**client, "method": "getCode",
                            "redirect_uri": self.settings["redirect_uri"]})
        if "code" not in code:
            raise GatewayError("getCode answered no code")
        digest = base64.b64encode(hashlib.sha1(password.encode()).digest()).decode()
        token = self._login({**client, "method": "getAccessToken", "scope": "all",
                             "code": code["code"], "password": digest, "account": account})
        results = token.get("results") if token.get("status") == "Y" else None
        if not isinstance(results, dict) or "access_token" not in results:
            raise GatewayError("getAccessToken refused the demo member (%s)"
                               % token.get("errorCode"))
        return results["access_token"]

    def _login(self, query):
        return self._request("GET", LOGIN_ROUTE + "?" + urllib.parse.urlencode(query))

    def _request(self, method, path, body=None, headers=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json",
                                                  **(headers or {})})
        try:
            with urllib.request.urlopen(request, timeout=WAIT_SECONDS) as answer:
                return json.loads(answer.read().decode("utf-8"))
        except (OSError, ValueError) as error:
            raise GatewayError("%s %s: %s" % (method, path.split("?")[0], error)) from error


def service_of(log_line):
    """The service a gateway log line names ("-" for a static file), or None for no line."""
    parts = log_line.split(" ")
    return parts[4] if len(parts) > 6 and parts[0] == "gateway:" else None
