"""Headless Chromium driven over its DevTools pipe, with the network off.

A page opened here reports every resource it asked for and whether it came,
what its scripts threw, and can be evaluated in, screenshot or printed to PDF:

    with Browser() as browser:
        page = browser.open(path)          # waits for load and for the network to go quiet
        page.requests, page.failures, page.errors
        page.evaluate("document.title")
        page.pdf(out), page.screenshot(out)
"""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


def chromium():
    for command in ("chromium", "chromium-browser"):
        if shutil.which(command):
            return command
    return None


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self, width=1280, height=1600):
        self.size = (width, height)

    def __enter__(self):
        command = chromium()
        if command is None:
            raise BrowserError("headless Chromium is not installed (Debian package chromium)")
        self.profile = tempfile.TemporaryDirectory(prefix="chromium-")
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()

        def wire():
            os.dup2(to_chrome_r, 3)
            os.dup2(from_chrome_w, 4)

        self.process = subprocess.Popen(
            [command, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--hide-scrollbars", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-extensions",
             # No name resolves and no proxy answers: nothing can leave the machine.
             "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=http://127.0.0.1:9",
             "--remote-debugging-pipe", f"--user-data-dir={self.profile.name}",
             f"--window-size={self.size[0]},{self.size[1]}", "about:blank"],
            pass_fds=(3, 4), preexec_fn=wire, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.buffer, self.next_id, self.events = b"", 0, []
        return self

    def __exit__(self, *exc):
        try:
            self.call("Browser.close")
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_chrome)
        os.close(self.from_chrome)
        self.profile.cleanup()

    # --------------------------------------------------------------- wire

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self, timeout):
        """The next message, or None when none comes within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_chrome], [], [], left)[0]:
                return None
            chunk = os.read(self.from_chrome, 1 << 20)
            if not chunk:
                raise BrowserError("Chromium closed its DevTools pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=60):
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self.receive(deadline - time.monotonic())
            if message is None:
                raise BrowserError(f"no answer to {method} within {timeout} s")
            if message.get("id") == wanted:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    # --------------------------------------------------------------- pages

    def open(self, path, quiet=0.5, timeout=60, media=None):
        """Open a file in a fresh tab, offline; return the Page once loaded and quiet."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session, target)
        for domain in ("Page", "Network", "Runtime", "Log"):
            self.call(f"{domain}.enable", session=session)
        self.call("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1,
        }, session=session)
        if media:
            self.call("Emulation.setEmulatedMedia", {"media": media}, session=session)
        self.events = [e for e in self.events if e.get("sessionId") != session]
        self.call("Page.navigate", {"url": path.resolve().as_uri()}, session=session)
        page.wait(quiet, timeout)
        return page


class Page:
    def __init__(self, browser, session, target):
        self.browser, self.session, self.target = browser, session, target
        self.requests = {}      # request id -> url
        self.finished = set()
        self.failures = []      # (url, error text)
        self.errors = []        # what scripts threw or logged as errors
        self.loaded = False

    def take(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Network.requestWillBeSent":
            self.requests[params["requestId"]] = params["request"]["url"]
        elif method == "Network.loadingFinished":
            self.finished.add(params["requestId"])
        elif method == "Network.loadingFailed":
            self.finished.add(params["requestId"])
            self.failures.append((self.requests.get(params["requestId"], "?"), params.get("errorText")))
        elif method == "Network.responseReceived":
            status = params["response"].get("status")
            if status and status >= 400:
                self.failures.append((params["response"]["url"], f"HTTP {status}"))
        elif method == "Page.loadEventFired":
            self.loaded = True
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description") or details.get("text"))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(f"{params['entry'].get('url', '')}: {params['entry']['text']}")
        elif method == "Runtime.consoleAPICalled" and params["type"] == "error":
            self.errors.append(" ".join(str(a.get("value", a.get("description"))) for a in params["args"]))

    def pump(self, timeout):
        pending = [m for m in self.browser.events if m.get("sessionId") == self.session]
        self.browser.events = [m for m in self.browser.events if m.get("sessionId") != self.session]
        for message in pending:
            self.take(message)
        message = self.browser.receive(timeout)
        if message is None:
            return False
        if message.get("sessionId") == self.session:
            self.take(message)
        else:
            self.browser.events.append(message)
        return True

    def wait(self, quiet, timeout):
        """Until the load event has fired and no request is open for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        calm_since = None
        while time.monotonic() < deadline:
            got = self.pump(0.05)
            busy = not self.loaded or set(self.requests) - self.finished
            if got or busy:
                calm_since = None if busy else (calm_since or time.monotonic())
            else:
                calm_since = calm_since or time.monotonic()
            if calm_since and time.monotonic() - calm_since >= quiet:
                return
        raise BrowserError(f"the page did not finish loading within {timeout} s")

    def evaluate(self, expression, promise=False):
        result = self.browser.call("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": promise,
        }, session=self.session)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def pdf(self, out):
        data = self.browser.call("Page.printToPDF", {"printBackground": True, "preferCSSPageSize": True},
                                 session=self.session)["data"]
        out.write_bytes(base64.b64decode(data))
        return out

    def screenshot(self, out, full=True):
        params = {"format": "png"}
        if full:
            params["captureBeyondViewport"] = True
            width, height = self.evaluate(
                "[document.documentElement.scrollWidth, document.documentElement.scrollHeight]")
            params["clip"] = {"x": 0, "y": 0, "width": width, "height": min(height, 16000), "scale": 1}
        out.write_bytes(base64.b64decode(self.browser.call("Page.captureScreenshot", params,
                                                           session=self.session)["data"]))
        return out

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})
