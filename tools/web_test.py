#!/usr/bin/python3
"""Plays the browser build in headless Chromium through its DevTools protocol.

Usage: web_test.py SITE-FOLDER OUTPUT-FOLDER

Serves SITE-FOLDER on 127.0.0.1 with tools/serve.py (its compressed copies), then on a fresh
browser profile: a phone's first visit (390x844 at scale 3, a phone's user agent, real
touches, the autoplay rule) fetches each file once and no task of the page after its first
frame runs long (read from a trace); its first tap starts the sound and full
screen with no complaint of a missing gesture; a second visit downloads nothing (the service
worker); on its side the phone letterboxes the game between bars of its background and
shows the hint to turn it beside the game, in the game's language as the player changes it; the main
menu is drawn;
one right answer is played through the game's own input script (given in the URL), with
no error in the console; a
reload finds the coins and the level record kept in IndexedDB; the browser's Back and the
Escape key take the level select back to the menu; with the server stopped, a
reload is served by the service worker and draws the menu again; the connection probe, sent
to an address whose answer is a gigabyte, reads none of it. Screenshots of the menu
and a question at a phone's and a tablet's size go to OUTPUT-FOLDER, with the figures
(time to the first frame, frame cost of the quiz). Exit code 0 when every check passed.
"""

import base64
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import websocket

PHONE = (390, 844)
PHONE_SCALE = 3
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/124.0.0.0 Mobile Safari/537.36")
# What the game is made of; each is downloaded once on a first visit, never on a second.
GAME_FILES = ("/probeta.js", "/probeta.wasm", "/probeta.data")
TABLET = (820, 1180)
# The page's background (the loading screen's gradient ends): a drawn game differs.
PAGE_BACKGROUND = [(0x14, 0x21, 0x3D), (0x1F, 0x3B, 0x73)]
# The first start asks where to begin; later ones do not.
TO_LEVEL = ("frames 200\ntap-if cmdEmpezarFase1\nframes 30\ndrag ScrollSnaptMenu 300 0\n"
            "wait 1\ntap Fase1\nframes 30\ntap F1_Nivel1\nframes 90\n")
TO_LEVELS = ("frames 200\ntap-if cmdEmpezarFase1\nframes 30\ndrag ScrollSnaptMenu 300 0\n"
             "wait 1\ntap Fase1\nframes 30\nexpect F1_Nivel1\n")
SCRIPTS = {
    "levels.txt": TO_LEVELS,
    "menu.txt": "frames 200\nexpect txtMonedaHud\n",
    "question.txt": TO_LEVEL + "expect OpcionCorrecta\n",
    "answer.txt": TO_LEVEL + "tap OpcionCorrecta\nwait 1.7\nexpect cmdSiguiente\n",
}
# The menu with nothing over it (the first start's choice made).
SCRIPTS["menu-clear.txt"] = "frames 200\ntap-if cmdEmpezarFase1\nframes 60\nexpect txtMonedaHud\n"
# The more menu's language button, pressed N times (Spanish, Portuguese, English, Spanish...).
for presses in (1, 2):
    SCRIPTS[f"language-{presses}.txt"] = (
        "frames 200\ntap-if cmdEmpezarFase1\nframes 30\ntap cmdMas\nframes 30\n" +
        "tap cmdIdioma\nframes 10\n" * presses)
# The hint to turn the phone, in each of the game's languages.
TURN_WORDS = {"es": "Gira el teléfono", "en": "Turn your phone", "pt": "Gire o celular"}
GAME = "ads=none&seed=7&language=es"


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def png_pixels(data):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            if body[8] != 8 or body[9] not in (2, 6) or body[12] != 0:
                raise Failure("unexpected PNG format")
            channels = 3 if body[9] == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def check_drawn(png, what):
    """The game drew a screen: many colours, most pixels not the page's background, and its
    pictures, not the magenta checks of a picture that could not be decoded."""
    width, height, rows = png_pixels(png)
    colours, background, placeholder = set(), 0, 0
    for row in rows[::4]:
        for pixel in row[::4]:
            colours.add(pixel)
            if pixel[:3] == (255, 0, 255):
                placeholder += 1
            if any(sum(abs(a - b) for a, b in zip(pixel, bg)) < 12 for bg in PAGE_BACKGROUND):
                background += 1
    samples = len(rows[::4]) * len(rows[0][::4])
    if len(colours) < 40 or background > 0.9 * samples:
        raise Failure(f"{what}: nothing drawn ({len(colours)} colours, "
                      f"{100 * background // samples}% page background)")
    if placeholder > 0.002 * samples:
        raise Failure(f"{what}: pictures drawn as placeholders ({placeholder} magenta samples)")
    return width, height


class Browser:
    """One headless Chromium with one page, driven over the DevTools protocol."""

    def __init__(self, profile):
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise Failure("no chromium")
        flags = ["--headless=new", "--remote-debugging-port=0", f"--user-data-dir={profile}",
                 "--no-first-run", "--no-default-browser-check", "--use-gl=swiftshader",
                 "--disable-quic", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync",
                 "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                 # A page's sound waits for the player's first gesture, as on a phone (the
                 # user-gesture-required rule holds sound back only in cross-origin frames).
                 "--autoplay-policy=document-user-activation-required", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.process = subprocess.Popen([binary] + flags, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not url:
            line = self.process.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            url = m.group(1) if m else None
        if not url:
            raise Failure("chromium did not open its DevTools port")
        # Chromium logs a lot to stderr; keep the pipe from filling up.
        subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=subprocess.DEVNULL)
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.errors = []  # console errors, the page's and the browser's
        self.trace = []  # events of a trace being recorded
        self.traced = False  # the trace is complete
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable", session=True)

    def call(self, method, session=False, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = self.session
        self.ws.send(json.dumps(message))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self.note(reply)

    def note(self, event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            line = " ".join(str(a.get("value", a.get("description", "")))
                            for a in params.get("args", []))
            self.console.append(line)
            if params.get("type") == "error":
                self.errors.append(line)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            line = "exception: " + details.get("exception", {}).get(
                "description", details.get("text", ""))
            self.console.append(line)
            self.errors.append(line)
        elif method == "Tracing.dataCollected":
            self.trace.extend(params["value"])
        elif method == "Tracing.tracingComplete":
            self.traced = True
        elif method == "Log.entryAdded":
            entry = params["entry"]
            line = f"{entry.get('level')}: {entry.get('text')}"
            self.console.append(line)
            if entry.get("level") == "error":
                self.errors.append(line)

    def page(self, method, **params):
        return self.call(method, session=True, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def size(self, width, height, scale=1):
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=True,
                  screenOrientation={"type": "portraitPrimary" if height > width else
                                     "landscapePrimary", "angle": 0 if height > width else 90})
        self.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def phone(self, landscape=False):
        self.page("Emulation.setUserAgentOverride", userAgent=PHONE_AGENT)
        width, height = PHONE
        self.size(*((height, width) if landscape else (width, height)), scale=PHONE_SCALE)

    def tap(self, x, y):
        """A finger's tap through the browser's input, as a phone's screen gives it."""
        self.page("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x, "y": y, "id": 1}])
        time.sleep(0.08)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def open(self, url, until, seconds=90):
        """Navigates and waits until the JavaScript condition `until` holds."""
        self.console.clear()
        self.page("Page.navigate", url=url)
        self.wait(until, seconds, url)

    def wait(self, until, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            failed = [line for line in self.console
                      if re.search(r"probeta: .*(line \d+|cannot|failed)|exception|Aborted", line)]
            if failed:
                raise Failure(f"{what}: {failed[0]}")
            try:
                if self.evaluate(until):
                    return
            except Failure:
                pass  # the page is between documents
            time.sleep(0.2)
        raise Failure(f"{what}: not ready after {seconds} s; console: {self.console[-5:]}")

    def wait_console(self, pattern, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(re.search(pattern, line) for line in self.console):
                return
            self.evaluate("0")  # lets the events that came meanwhile in
            time.sleep(0.1)
        raise Failure(f"{what}: no \"{pattern}\" after {seconds} s; console: {self.console[-5:]}")

    def start_trace(self):
        self.trace, self.traced = [], False
        self.page("Tracing.start", transferMode="ReportEvents", traceConfig={
            "includedCategories": ["toplevel", "devtools.timeline", "blink.user_timing",
                                   "disabled-by-default-devtools.timeline"]})

    def stop_trace(self):
        self.page("Tracing.end")
        deadline = time.monotonic() + 60
        while not self.traced and time.monotonic() < deadline:
            self.note(json.loads(self.ws.recv()))
        if not self.traced:
            raise Failure("the trace did not end")
        return self.trace

    def screenshot(self, file):
        """At one pixel per CSS pixel, whatever the device's scale."""
        width, height = self.evaluate("[innerWidth, innerHeight]")
        png = base64.b64decode(self.page("Page.captureScreenshot", format="png", clip={
            "x": 0, "y": 0, "width": width, "height": height,
            "scale": 1 / self.evaluate("devicePixelRatio")})["data"])
        with open(file, "wb") as out:
            out.write(png)
        return png

    def before_start(self, source):
        """Runs JavaScript `source` in the next pages before the game starts (in its preRun,
        with its file system); returns what stops it."""
        hook = ("Object.defineProperty(window, 'Module', {configurable: true, set(m) {"
                "Object.defineProperty(window, 'Module', {value: m, writable: true});"
                f"m.preRun.push(function () {{ {source} }}); }}}});")
        return self.page("Page.addScriptToEvaluateOnNewDocument", source=hook)["identifier"]

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


FIRST_FRAME = "window.Module && Module.firstFrameAt > 0"
SCRIPT_DONE = "window.Module && Module.scriptDone === true"
PROFILE = """(() => {
  const prefs = JSON.parse(FS.readFile('/profile/prefs.json', {encoding: 'utf8'}));
  const data = JSON.parse(prefs.Datos);
  const at = data.keysDicNiveles.indexOf('F1_Nivel1');
  return {coins: data.monedas, level: JSON.parse(data.valuesDicNiveles[at])};
})()"""
CACHED = """(async () => {
  const late = new Promise((resolve) => setTimeout(() => resolve('late'), 2000));
  if (await Promise.race([navigator.serviceWorker.ready, late]) === 'late') return false;
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    if (await cache.match('probeta.data') && await cache.match('probeta.wasm')) return true;
  }
  return false;
})()"""


# What a task of the page may take after its first frame (the game makes a screen's pictures
# a few at a time between frames): the time the main thread waits for the drawing of a frame
# to finish is left out, since this browser draws in software, at the phone's scale, what a
# phone's graphics chip draws.
LONGEST_TASK_MS = 50

AUDIO = "(window.Module && Module.SDL2 && Module.SDL2.audioContext || {}).state || 'none'"
TURN_HINT = """(() => {
  const hint = document.getElementById('turn');
  return getComputedStyle(hint).display !== 'none' && hint.textContent.length > 0;
})()"""
# The hint, its language and whether it stays in the bar left of the canvas (9:16, centred).
TURN_PLACE = """(() => {
  const hint = document.getElementById('turn');
  const box = hint.getBoundingClientRect();
  const canvasLeft = (innerWidth - innerHeight * 9 / 16) / 2;
  return {text: hint.textContent, lang: document.documentElement.lang,
          inTheBar: box.width > 0 && box.right <= canvasLeft + 1,
          live: hint.getAttribute('role')};
})()"""


class LongAnswers:
    """A local server whose every answer is a gigabyte, open to any page; notes the bytes
    each request took before the client hung up."""

    SIZE = 1 << 30

    def __init__(self):
        taken = self.taken = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Content-Length", str(LongAnswers.SIZE))
                self.end_headers()
                sent, chunk = 0, bytes(1 << 16)
                try:
                    while sent < LongAnswers.SIZE:
                        self.wfile.write(chunk)
                        sent += len(chunk)
                except OSError:
                    pass
                taken.append(sent)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_port}/probe"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def probe_reads_no_body(browser, base):
    """The connection probe, sent to an address whose answer is a gigabyte, reads no body:
    the browser hangs up after the headers and the game takes the answer (the next probe
    comes seconds later, not at once)."""
    answers = LongAnswers()
    folder = "/home/web_user/.config/probeta"
    settings = json.dumps({"probeUrl": answers.url})
    hook = browser.before_start(f"FS.mkdirTree({json.dumps(folder)}); FS.writeFile("
                                f"{json.dumps(folder + '/settings.json')}, {json.dumps(settings)});")
    try:
        browser.open(f"{base}?{GAME}", FIRST_FRAME)
        deadline = time.monotonic() + 20
        while not answers.taken and time.monotonic() < deadline:
            time.sleep(0.1)
        if not answers.taken:
            raise Failure("the probe's answer was never cut off (or no probe was sent)")
        time.sleep(4)
        if answers.taken[0] > 64 << 20:
            raise Failure(f"the probe read {answers.taken[0]} bytes of an answer it needs no body of")
        if len(answers.taken) > 1:
            raise Failure(f"the probe was not taken as answered: {len(answers.taken)} probes in 4 s")
    finally:
        browser.page("Page.removeScriptToEvaluateOnNewDocument", identifier=hook)
        answers.close()


def served(log_file):
    """The requests the server has answered: (path, status, bytes sent)."""
    requests = []
    with open(log_file) as f:
        for line in f:
            m = re.search(r'"GET (\S+) HTTP/[\d.]+" (\d+) (\d+|-)', line)
            if m:
                size = int(m.group(3)) if m.group(3) != "-" else 0
                requests.append((m.group(1).split("?")[0], int(m.group(2)), size))
    return requests


def longest_task_after_first_frame(trace):
    """(the longest task of the page's main thread after its first frame, that task's own
    work: without the time it waits for the frame's drawing), in ms."""
    threads = {(e["pid"], e["tid"]) for e in trace if e.get("name") == "thread_name"
               and e["args"].get("name") == "CrRendererMain"}
    marks = [e["ts"] for e in trace if e.get("name") == "probeta-first-frame"]
    if not marks:
        raise Failure("the trace has no first frame")
    events = [e for e in trace if (e["pid"], e["tid"]) in threads and e.get("ph") == "X"]
    longest = (0, 0)
    for task in (e for e in events if e["name"] == "RunTask" and e["ts"] > marks[0]):
        end = task["ts"] + task["dur"]
        waiting = sum(e["dur"] for e in events if e["name"] == "Commit" and
                      task["ts"] <= e["ts"] and e["ts"] + e["dur"] <= end)
        longest = max(longest, (task["dur"] - waiting, task["dur"]))
    return longest[1] / 1000, longest[0] / 1000


def first_visit(browser, base, log_file, figures):
    """A phone's first visit: each file once, sound and full screen on the first tap, no
    complaint of a missing gesture; then a second visit downloads nothing."""
    browser.phone()
    browser.start_trace()
    browser.open(f"{base}?{GAME}", FIRST_FRAME)
    # Until the first tap, which opens the sound: making the browser's sound context is a task
    # of its own that the game cannot split.
    time.sleep(2)  # the menu's opening
    whole, own = longest_task_after_first_frame(browser.stop_trace())
    figures["longest task after the first frame ms (phone, first visit)"] = round(whole)
    figures["its own work ms (without waiting for the drawing)"] = round(own)
    if own > LONGEST_TASK_MS:
        raise Failure(f"a task after the first frame took {own:.0f} ms of its own "
                      f"(at most {LONGEST_TASK_MS})")
    if browser.evaluate("new AudioContext().state") == "running":
        raise Failure("the browser lets sound start before any gesture: no autoplay rule")
    browser.tap(PHONE[0] / 2, PHONE[1] * 0.06)
    deadline = time.monotonic() + 10
    while browser.evaluate(AUDIO) != "running" and time.monotonic() < deadline:
        time.sleep(0.1)
    if browser.evaluate(AUDIO) != "running":
        raise Failure(f"after a tap the sound is {browser.evaluate(AUDIO)}")
    if not browser.evaluate("!!document.fullscreenElement"):
        raise Failure("a tap did not bring full screen")
    complaints = [line for line in browser.console if re.search(r"gesture", line, re.I)]
    if complaints:
        raise Failure(f"the console complains of a missing gesture: {complaints[0]}")
    browser.wait(CACHED, 60, "the service worker's cache")
    first = served(log_file)
    for name in GAME_FILES:
        times = sum(1 for path, _, _ in first if path == name)
        if times != 1:
            raise Failure(f"the first visit fetched {name} {times} times")
    figures["first visit bytes over the wire"] = sum(size for _, _, size in first)
    figures["first visit game bytes over the wire"] = sum(
        size for path, _, size in first if path in GAME_FILES)
    browser.evaluate("document.exitFullscreen()")

    browser.open(f"{base}?{GAME}", FIRST_FRAME)
    again = [path for path, _, _ in served(log_file)[len(first):]
             if path != "/service-worker.js"]
    if again:
        raise Failure(f"a second visit downloaded {again}")


def background_at(fraction):
    """The game's background gradient at a fraction of the window's height."""
    top, bottom = PAGE_BACKGROUND
    return tuple(round(a + (b - a) * fraction) for a, b in zip(top, bottom))


# The menu's carousel shows its neighbouring cards whole in the bars, between these fractions
# of the height; above and below it the bars show the background.
CAROUSEL_BAND = (0.25, 0.8)


def landscape(browser, base, out):
    """On its side the phone shows the game upright between bars that show the game's
    background, and the hint to turn it in the bar left of the game, in the game's language
    as it changes."""
    browser.phone(landscape=True)
    browser.open(f"{base}?{GAME}&script=test-scripts/menu-clear.txt", SCRIPT_DONE)
    png = browser.screenshot(os.path.join(out, "menu-phone-landscape.png"))
    width, height, rows = png_pixels(png)
    middle = {rows[y][width // 2] for y in range(0, height, 8)}
    if len(middle) < 5:
        raise Failure(f"landscape: the game is not drawn ({len(middle)} colours in the middle)")
    for x in (4, width - 4):
        for y in range(0, height, 8):
            if CAROUSEL_BAND[0] < y / height < CAROUSEL_BAND[1]:
                continue
            expected = background_at((y + 0.5) / height)
            if sum(abs(a - b) for a, b in zip(rows[y][x][:3], expected)) > 12:
                raise Failure(f"landscape: the bar at {x},{y} is {rows[y][x][:3]}, not the "
                              f"background {expected}")
    if not browser.evaluate(TURN_HINT):
        raise Failure("landscape: no hint to turn the phone")
    hint = browser.evaluate(TURN_PLACE)
    if not hint["inTheBar"] or hint["live"] != "status":
        raise Failure(f"landscape: the hint is over the game or not announced: {hint}")
    # The game's language, not the one in the address, once the player changes it.
    browser.open(f"{base}?{GAME}&script=test-scripts/language-1.txt", SCRIPT_DONE)
    hint = browser.evaluate(TURN_PLACE)
    if hint["lang"] != "pt" or not hint["text"].startswith(TURN_WORDS["pt"]):
        raise Failure(f"landscape: the game speaks Portuguese, the page {hint}")
    # Back to Spanish for what follows (the language the profile kept decides the presses).
    browser.open(f"{base}?{GAME}", FIRST_FRAME)
    presses = {"pt": 2, "en": 1}.get(browser.evaluate("document.documentElement.lang"))
    if presses:
        browser.open(f"{base}?{GAME}&script=test-scripts/language-{presses}.txt", SCRIPT_DONE)
    hint = browser.evaluate(TURN_PLACE)
    if hint["lang"] != "es" or not hint["text"].startswith(TURN_WORDS["es"]):
        raise Failure(f"landscape: back in Spanish, the page says {hint}")
    browser.phone()
    browser.open(f"{base}?{GAME}", FIRST_FRAME)
    if browser.evaluate(TURN_HINT):
        raise Failure("upright, the hint to turn the phone still shows")


def run(site, out):
    os.makedirs(out, exist_ok=True)
    scripts = os.path.join(site, "test-scripts")
    os.makedirs(scripts, exist_ok=True)
    for name, text in SCRIPTS.items():
        with open(os.path.join(scripts, name), "w") as f:
            f.write(text)
    port = free_port()
    base = f"http://127.0.0.1:{port}/"
    log_file = os.path.join(out, "server.log")
    with open(log_file, "w") as log:
        server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__),
                                                                "serve.py"),
                                   "--port", str(port), site], stdout=log, stderr=log)
    profile = tempfile.mkdtemp(prefix="probeta-chromium-")
    browser = None
    figures = {}
    try:
        for _ in range(50):
            try:
                socket.create_connection(("127.0.0.1", port), 0.2).close()
                break
            except OSError:
                time.sleep(0.1)
        browser = Browser(profile)
        first_visit(browser, base, log_file, figures)
        landscape(browser, base, out)
        probe_reads_no_body(browser, base)

        for label, (w, h) in (("phone", PHONE), ("tablet", TABLET)):
            browser.size(w, h)
            browser.open(f"{base}?{GAME}&script=test-scripts/menu.txt", SCRIPT_DONE)
            check_drawn(browser.screenshot(os.path.join(out, f"menu-{label}.png")), f"menu {label}")
            browser.open(f"{base}?{GAME}&script=test-scripts/question.txt", SCRIPT_DONE)
            time.sleep(1)  # the options' reveal, at the browser's pace
            check_drawn(browser.screenshot(os.path.join(out, f"question-{label}.png")),
                        f"question {label}")
            if label == "phone":
                time.sleep(2)
                figures["quiz frame ms (browser, mean of the last second)"] = round(
                    browser.evaluate("Module._probetaFrameMillis()"), 3)

        # A fresh start of the page: the time to the first frame.
        browser.size(*PHONE)
        browser.page("Runtime.evaluate", expression="indexedDB.deleteDatabase('/profile')")
        browser.open(f"{base}?{GAME}", FIRST_FRAME)
        figures["first frame ms (navigation start to the first game frame)"] = round(
            browser.evaluate("Module.firstFrameAt"))
        before = browser.evaluate(PROFILE) if browser.evaluate(
            "FS.analyzePath('/profile/prefs.json').exists") else None

        browser.errors.clear()
        browser.open(f"{base}?{GAME}&script=test-scripts/answer.txt", SCRIPT_DONE)
        if browser.errors:
            raise Failure(f"errors in the console during a level: {browser.errors[:3]}")
        answered = browser.evaluate(PROFILE)
        if before and answered["coins"] <= before["coins"]:
            raise Failure(f"a right answer earned no coins: {before} -> {answered}")
        if answered["level"]["puntosActuales"] < 1 or not answered["level"]["preguntasHechas"]:
            raise Failure(f"a right answer left no level record: {answered['level']}")
        time.sleep(1)  # the copy to IndexedDB is asynchronous

        browser.open(f"{base}?{GAME}", FIRST_FRAME)
        kept = browser.evaluate(PROFILE)
        if kept != answered:
            raise Failure(f"the reload lost the profile: {answered} -> {kept}")
        figures["coins kept"] = kept["coins"]

        # The browser's Back and the Escape key are the game's Back: the level select goes
        # back to the menu.
        backs = {
            "history back": lambda: browser.evaluate("history.back()"),
            "Escape": lambda: [browser.page("Input.dispatchKeyEvent", type=kind, key="Escape",
                                            code="Escape", windowsVirtualKeyCode=27)
                               for kind in ("keyDown", "keyUp")],
        }
        for what, press in backs.items():
            browser.open(f"{base}?{GAME}&script=test-scripts/levels.txt", SCRIPT_DONE)
            browser.console.clear()
            press()
            browser.wait_console(r"scene loaded: Menu", 10, what)

        server.terminate()
        server.wait(10)
        try:
            socket.create_connection(("127.0.0.1", port), 0.5).close()
            raise Failure("the server still answers")
        except OSError:
            pass
        browser.open(f"{base}?{GAME}", FIRST_FRAME)
        time.sleep(0.5)
        check_drawn(browser.screenshot(os.path.join(out, "menu-offline.png")), "menu offline")
        if browser.evaluate(PROFILE) != kept:
            raise Failure("offline, the profile differs")
    finally:
        if browser:
            browser.close()
        if server.poll() is None:
            server.terminate()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(scripts, ignore_errors=True)
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
    for name, value in figures.items():
        print(f"{name}: {value}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        run(sys.argv[1], sys.argv[2])
    except Failure as e:
        print(f"web test FAILED: {e}", file=sys.stderr)
        return 1
    print("web test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
