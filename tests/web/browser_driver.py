"""Drives headless Chromium over its DevTools pipe (no network port): loads
the varnek-web page, types questions, submits them and checks what the page
shows. Run by browser_test.sh.

Usage: browser_driver.py CHROMIUM PAGE_URL SCREENSHOT_DIR MODE

MODE is sql (the sample's page, no database), rows (the sample's page on the
shop database) or library (the library database with its notes).
"""
import base64
import json
import os
import subprocess
import sys
import tempfile
import time

SCRIPT = "<script>alert(1)</script>"
IMAGE = '"><img src=x onerror=alert(1)>'


class Browser:
    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def pipes_at_3_and_4():
            # Copied away first: a pipe may already sit at 3 or 4, and dup2 onto
            # itself would leave it closed at exec.
            reading, writing = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.proc = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--user-data-dir=" + profile, "--remote-debugging-pipe",
             "--window-size=900,900", "about:blank"],
            preexec_fn=pipes_at_3_and_4, close_fds=False,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def call(self, method, params=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while b"\0" in self.buffer:
                raw, self.buffer = self.buffer.split(b"\0", 1)
                reply = json.loads(raw)
                if reply.get("id") == self.next_id:
                    if "error" in reply:
                        raise RuntimeError(f"{method}: {reply['error']}")
                    return reply.get("result", {})
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        raise RuntimeError(f"{method}: no reply in {timeout} s")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.05)
        raise RuntimeError(f"never true: {expression}")

    def type_and_submit(self, text):
        self.evaluate("document.getElementById('question').focus(),"
                      "document.getElementById('question').select()")
        self.call("Input.insertText", {"text": text})
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                                 "windowsVirtualKeyCode": 13, "text": "\r"})

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (RuntimeError, OSError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def check(holds, what):
    if not holds:
        raise AssertionError(what)


def newest(browser, what):
    return browser.evaluate("(() => { const n = document.querySelector("
                            f"'#answers > li:first-child {what}');"
                            " return n ? n.textContent : null; })()")


def open_page(browser, url):
    target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
    browser.session = browser.call("Target.attachToTarget",
                                   {"targetId": target, "flatten": True})["sessionId"]
    browser.call("Page.enable")
    browser.call("Page.navigate", {"url": url})
    browser.wait_for("document.readyState === 'complete' && "
                     "!!document.getElementById('question')")


def screenshot_of(browser, path, selector):
    """Saves the part of the page that `selector` takes up, however tall."""
    # A window as tall as the page, the same width; measured after, as the
    # scroll bar goes.
    height = browser.evaluate("document.documentElement.scrollHeight")
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": 900, "height": height, "deviceScaleFactor": 1, "mobile": False})
    try:
        box = browser.evaluate(f"(() => {{ const r = document.querySelector('{selector}')"
                               ".getBoundingClientRect(); return [r.left + window.scrollX, "
                               "r.top + window.scrollY, r.width, r.height]; })()")
        clip = {"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}
        data = browser.call("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
    finally:
        browser.call("Emulation.clearDeviceMetricsOverride")
    with open(path, "wb") as out:
        out.write(base64.b64decode(data))


ANSWERS = "document.querySelectorAll('#answers > li').length"


def ask_and_wait(browser, text):
    before = browser.evaluate(ANSWERS)
    browser.type_and_submit(text)
    browser.wait_for(f"{ANSWERS} === {before + 1}")


# The left edge of each character of the text in the newest answer's cell at
# ROW, COLUMN, as the browser lays them out.
def glyph_lefts(browser, row, column):
    return browser.evaluate(
        "(() => { const cell = document.querySelector('#answers > li:first-child tbody')"
        f".rows[{row}].cells[{column}]; const text = cell.firstChild.firstChild; const lefts = [];"
        " for (let i = 0; i < text.length; ++i) { const r = document.createRange();"
        " r.setStart(text, i); r.setEnd(text, i + 1);"
        " lefts.push(r.getBoundingClientRect().left); } return lefts; })()")


def check_cells(browser, shots):
    """The notes: numbers right, the long cell wrapped, the override isolated."""
    ask_and_wait(browser, "Which notes?")
    cells = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child tbody tr')]"
                             ".map(r => [...r.cells].map(c => c.textContent))")
    check(sorted(cells) == sorted([["1", "short", "7"], ["2", "x" * 10000, "1234"],
                                   ["3", "abc\u202edef", "30"]]), f"the notes appear: {cells}")
    aligns = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child tr')]"
                              ".map(r => [...r.cells].map(c => getComputedStyle(c).textAlign))")
    check(all(row[0] == "right" and row[2] == "right" and row[1] != "right" for row in aligns),
          f"number columns, and only they, are aligned right: {aligns}")
    width = browser.evaluate("[document.documentElement.scrollWidth, window.innerWidth]")
    check(width[0] <= width[1], f"no cell widens the page: {width}")
    long_row = [r for r, row in enumerate(cells) if row[0] == "2"][0]
    long_box = browser.evaluate("(() => { const r = document.querySelector('#answers > "
                                f"li:first-child tbody').rows[{long_row}].cells[1]"
                                ".getBoundingClientRect(); return [r.right, r.height]; })()")
    check(long_box[0] <= width[1] and long_box[1] > 20 * 12,
          f"the long cell wraps inside the page: {long_box}")
    heights = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child th')]"
                               ".map(h => h.getBoundingClientRect().height)")
    short_rows = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child "
                                  "tbody tr')].filter(r => r.cells[0].textContent !== '2')"
                                  ".map(r => r.getBoundingClientRect().height)")
    check(max(heights + short_rows) < 2 * min(heights + short_rows),
          f"the names and the short cells stay on one line: {heights} {short_rows}")
    screenshot_of(browser, os.path.join(shots, "web-library-cells.png"), "#answers > li")

    ask_and_wait(browser, "Which notes with pages at most 30?")
    browser.screenshot(os.path.join(shots, "web-library-override.png"))
    rows = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child tbody tr')]"
                            ".map(r => r.cells[0].textContent)")
    row = rows.index("3")
    styles = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child td')]"
                              ".map(c => c.dir + ' ' + getComputedStyle(c).unicodeBidi)")
    check(set(styles) == {"auto isolate"}, f"every cell is isolated: {styles}")
    inside, after = glyph_lefts(browser, row, 1), glyph_lefts(browser, row, 2)
    check(inside[0] < inside[1] < inside[2] < inside[6] < inside[5] < inside[4],
          f"the override turns around only what follows it in its cell: {inside}")
    check(after[0] < after[1] and inside[4] < after[0],
          f"the next cell reads 30, to the right: {inside} {after}")


def check_form(browser, example):
    """What the rows of an example of a chosen form look like."""
    cells = browser.evaluate("[...document.querySelectorAll('#answers > li:first-child tbody tr')]"
                             ".map(r => [...r.cells].map(c => [c.textContent, c.className]))")
    if example.startswith("What is the average"):
        check(len(cells) == 1 and len(cells[0]) == 1 and cells[0][0][1] == "number",
              f"an average is one number, aligned right: {cells}")
    elif " per " in example:
        groups = [row[0][0] for row in cells]
        check(all(len(row) == 2 and row[1][1] == "number" for row in cells) and
              groups == sorted(groups), f"a count per group, by the group's value: {cells}")
    elif " sorted by " in example:
        check(all(len(row) == 1 for row in cells) and len(cells) > 1,
              f"a sorted list of one column: {cells}")


def library_page(browser, shots):
    heading = browser.evaluate("document.querySelector('h1').textContent")
    check(heading == "Ask the database library", f"the heading names the database: {heading}")
    title = browser.evaluate("document.title")
    check(title == "\u2068library\u2069 - varnek", f"the title names the database: {title!r}")
    hint = browser.evaluate("document.getElementById('hint').textContent")
    check("book" in hint and "note" in hint and "shops" not in hint and "goods" not in hint,
          f"the hint shows the database's tables, and only those: {hint}")
    examples = browser.evaluate("[...document.querySelectorAll('button.example')]"
                                ".map(b => b.textContent)")
    check(3 <= len(examples) <= 5, f"a few examples: {examples}")
    placeholder = browser.evaluate("document.getElementById('question').placeholder")
    check(placeholder == examples[0], f"the first example is the placeholder: {placeholder}")
    browser.screenshot(os.path.join(shots, "web-library.png"))
    for i, example in enumerate(examples):
        before = browser.evaluate(ANSWERS)
        browser.evaluate(f"document.querySelectorAll('button.example')[{i}].click()")
        browser.wait_for(f"{ANSWERS} === {before + 1}")
        check(newest(browser, ".question") == example, f"a click asks {example}")
        check(newest(browser, ".sql") is not None and newest(browser, ".error") is None,
              f"{example} translates and runs: {newest(browser, '.messages')}"
              f" {newest(browser, '.error')}")
        footer = newest(browser, ".footer")
        check(footer is not None and footer != "(0 rows)", f"{example} has rows: {footer}")
        screenshot_of(browser, os.path.join(shots, f"web-library-example-{i + 1}.png"),
                      "#answers > li")
        print(f"example {i + 1}: {example} -> {footer}")
        check_form(browser, example)
    check_cells(browser, shots)


def main():
    chromium, url, shots, mode = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(chromium, profile)
        try:
            open_page(browser, url)
            if mode == "library":
                library_page(browser, shots)
                print(f"OK: the library page at {url} in Chromium; screenshots in {shots}")
                return
            with_rows = mode == "rows"
            hint = browser.evaluate("document.getElementById('hint').textContent")
            if with_rows:
                # The shop database has no table of that name.
                check(SCRIPT not in hint and "goods" in hint,
                      f"the hint leaves out the table the database lacks: {hint}")
            else:
                check(SCRIPT in hint and IMAGE in hint, f"the hint shows the names as text: {hint}")
            check(browser.evaluate("document.querySelectorAll('img, #hint script').length") == 0,
                  "no element came from a name")

            count = "document.querySelectorAll('#answers > li').length"
            browser.type_and_submit("Which shops has good beer?")
            browser.wait_for(f"{count} === 1")
            sql = newest(browser, ".sql")
            check(sql == "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = 'beer'"
                         "  and goods.shop_id = shops.id", f"the SQL appears: {sql}")
            if with_rows:
                cells = browser.evaluate(
                    "[...document.querySelectorAll('#answers li:first-child td')]"
                    ".map(c => c.textContent)")
                check(cells == ["1", "zorka", "1234567890", "2", "MosMart", "7701234567",
                                "3", "Lenta", "7802345678"], f"the rows appear: {cells}")
                check(newest(browser, ".footer") == "(3 rows)", "the footer counts the rows")
            browser.screenshot(os.path.join(shots, "web-rows.png" if with_rows else "web-sql.png"))

            browser.type_and_submit("Which shops has good with color red?")
            browser.wait_for(f"{count} === 2")
            messages = newest(browser, ".messages")
            check(messages.startswith('Unknown table with column: where("goods","color","red","")'),
                  f"the messages of a failed question appear: {messages}")
            check(newest(browser, ".sql") is None, "a failed question has no SQL")
            if not with_rows:
                browser.screenshot(os.path.join(shots, "web-failed.png"))

            hostile = "Which " + SCRIPT + IMAGE + "?"
            browser.type_and_submit(hostile)
            browser.wait_for(f"{count} === 3")
            check(newest(browser, ".question") == hostile, "the question comes back as text")
            check(browser.evaluate("document.querySelectorAll('#answers img, #answers script')"
                                   ".length") == 0, "no element came from a question")
            if with_rows:
                browser.screenshot(os.path.join(shots, "web-failed.png"))
            print(f"OK: page at {url} answered 3 questions in Chromium"
                  f"{' with rows' if with_rows else ''}; screenshots in {shots}")
        finally:
            browser.close()


if __name__ == "__main__":
    main()
