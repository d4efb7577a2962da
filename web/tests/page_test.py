#!/usr/bin/env python3
"""The web build played in headless Chromium, through its page, as a player and a portal would.

    page_test.py --site build-web/site --desktop build/app/vantry --out DIR TEST

TEST is one of the functions below named test_*, without the prefix. Each starts a browser with
a fresh profile (a first visit) and the built page served on a loopback port; it fails with a
message and a screenshot in --out when the page does not do what a player or portal expects.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

PACING = "PennyloftAdManager"


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Page:
    """The game's page in a browser, with the few things a test asks of it."""

    def __init__(self, b, base, out):
        self.b, self.base, self.out = b, base, out

    def open(self, query=""):
        self.b.goto(self.base + "index.html" + (("?" + query) if query else ""))
        self.wait_ready()

    def reload(self):
        """Leaves the page and comes back, as a second visit."""
        self.b.evaluate("window.vantryLeft = true")
        self.b.reload()
        self.wait_ready()

    def wait_ready(self):
        self.b.wait_for("!window.vantryLeft && window.vantryPage && "
                        "window.vantryPage.state !== 'loading'", 120, "the game's first frame")
        check(self.b.evaluate("vantryPage.state") == "ready",
              "the page failed: " + str(self.b.evaluate("document.getElementById('status').textContent")))

    def state(self):
        return json.loads(self.b.evaluate("Module.ccall('vantry_state_json', 'string', [], [])"))

    def wait_state(self, predicate, what, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            s = self.state()
            if predicate(s):
                return s
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for %s; the game: %s" % (what, json.dumps(s)))
            self.b.pump(0.1)

    def button(self, label):
        """Where the pressable button labelled `label` is, or None."""
        return json.loads(self.b.evaluate(
            "Module.ccall('vantry_button_at', 'string', ['string'], [%s])" % json.dumps(label)))

    def press(self, label, timeout=20):
        """Clicks the button labelled `label` where the game draws it, with the mouse."""
        expression = "JSON.parse(Module.ccall('vantry_button_at', 'string', ['string'], [%s]))" % (
            json.dumps(label))
        at = self.b.wait_for(expression, timeout, "a button labelled %r" % label)
        self.b.click(at["x"], at["y"])
        self.b.pump(0.3)

    def send(self, method, argument=""):
        self.b.evaluate("SendMessage(%s, %s, %s)" % (
            json.dumps(PACING), json.dumps(method), json.dumps(argument)))

    def options(self, **options):
        self.send("ApplyOptions", urllib.parse.quote(json.dumps(options)))

    def log_has(self, text):
        return any(text in line for _, line in self.b.console)

    def errors(self):
        return [line for kind, line in self.b.console
                if kind in ("error", "exception") or "[error]" in line or "[critical]" in line]

    def screenshot(self, name, hide_page_controls=False):
        if hide_page_controls:
            self.b.evaluate("document.getElementById('fullscreen').hidden = true")
        path = self.b.screenshot(os.path.join(self.out, name + ".png"))
        if hide_page_controls:
            self.b.evaluate("document.getElementById('fullscreen').hidden = false")
        return path

    def answer_consent_no(self):
        self.press("No, thanks")
        self.press("OK")
        self.wait_state(lambda s: s.get("consent") == -1, "the consent to be stored")

    def play_mission(self, mission):
        """Opens mission N and closes its pages until time runs. On a first visit the consent
        question is answered on the menu first (over a mission it shares "OK" with its pages)."""
        self.open("portal=none")
        if self.state().get("consent") is None:
            self.answer_consent_no()
        self.open("portal=none&seed=1&mission=%d" % mission)
        for _ in range(4):
            if self.state()["timeScale"] > 0:
                break
            self.press("OK", timeout=30)
            self.b.pump(1.0)
        check(self.state()["timeScale"] > 0, "mission %d does not start" % mission)


# -- the tests -----------------------------------------------------------------------------

def test_menu_plays(page, args):
    """A first visit: the consent question over the menu, answered with the mouse; the menu's
    buttons lead on and back."""
    page.open()
    s = page.state()
    check(s["scene"] == "menu", "the game opened on %r, not the menu" % s["scene"])
    check(page.log_has("WebPortal build"), "the web build does not run as the web-portal variant")
    first = png.read(page.screenshot("menu-consent"))
    check(png.colours(first) > 8, "the page shows next to nothing: " + page.out)
    page.answer_consent_no()
    check(page.log_has("personalised: no"), "declining did not start the advertising SDK")
    menu = png.read(page.screenshot("menu"))
    check(page.button("Play"), "the main menu shows no Play button")
    page.press("Settings")
    page.b.pump(1.0)
    settings = png.read(page.screenshot("menu-settings"))
    check(png.difference(menu, settings)[1] > 0.05, "Settings changed nothing on screen")
    check(not page.button("Play"), "the main menu's buttons still take presses under Settings")
    page.b.key("Escape", "Escape", 27)
    page.b.pump(1.0)
    page.screenshot("menu-back")
    check(page.button("Play") and page.button("Settings"), "Esc did not lead back to the main menu")
    check(not page.errors(), "errors on the console: %s" % page.errors())


def test_canvas_fills_the_window(page, args):
    """The game draws over the whole window at the screen's pixel density, follows the window
    when it changes, and goes full screen from the page's button."""
    page.open("portal=none")
    for width, height, density in ((1280, 720, 1), (800, 600, 2), (390, 844, 3)):
        page.b.command("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": density, "mobile": False})
        wanted = [width * density, height * density]
        s = page.wait_state(lambda s: s["drawable"] == wanted,
                            "drawing at %dx%d for %dx%d at density %d" % (
                                wanted[0], wanted[1], width, height, density), 10)
        check(page.b.evaluate("[canvas.width, canvas.height]") == wanted,
              "the canvas is not %s" % wanted)
    page.screenshot("tall-phone")
    page.b.command("Emulation.setDeviceMetricsOverride", {
        "width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
    at = page.b.evaluate("(function (r) { return [r.x + r.width / 2, r.y + r.height / 2]; })"
                         "(document.getElementById('fullscreen').getBoundingClientRect())")
    page.b.click(at[0], at[1])
    page.b.wait_for("document.fullscreenElement === canvas", 10, "full screen")
    check(not page.errors(), "errors on the console: %s" % page.errors())


def test_pacing(page, args):
    """The portal's options, GetAd and Resume reach the pacing and freeze and free the game;
    the stand-in advert shows while the game waits."""
    page.open("advert=2")
    page.answer_consent_no()
    page.options(frequency=2, timer=0, AdFreeInterval=1, game="vantry", gameVolume=80)
    s = page.wait_state(lambda s: s["pacing"]["eventsPerAd"] == 2, "the options to arrive")
    check(s["pacing"]["adFreeInterval"] == 1 and s["pacing"]["adInterval"] == 0,
          "options applied wrongly: %s" % s["pacing"])
    page.wait_state(lambda s: s["pacing"]["seconds"] >= 2, "two seconds of play")
    page.b.evaluate("vantryPage.gameEvent()")
    s = page.state()
    check(s["pacing"]["adsCounter"] == 1 and s["timeScale"] == 1.0,
          "the first event froze the game or was not counted: %s" % s)
    page.b.evaluate("vantryPage.gameEvent()")
    s = page.state()
    check(s["pacing"]["showing"] and s["timeScale"] == 0.0 and s["audioPaused"],
          "the second event did not freeze the game and its sound: %s" % s)
    check(page.b.evaluate("vantryPage.advertShowing"), "the page shows no advert")
    page.b.pump(0.5)
    page.screenshot("advert")
    # The stand-in advert lasts 2 s, then the page resumes the game.
    s = page.wait_state(lambda s: not s["pacing"]["showing"], "the page's Resume", 10)
    check(s["timeScale"] == 1.0 and not s["audioPaused"], "Resume left the game frozen: %s" % s)
    check(not page.b.evaluate("vantryPage.advertShowing"), "the advert stayed on the page")

    # A timed break: every 3 s of play; the game counts no seconds while it waits.
    page.options(frequency=1000, timer=3, AdFreeInterval=0)
    s = page.wait_state(lambda s: s["pacing"]["showing"], "a timed break", 15)
    check(s["timeScale"] == 0.0 and s["pacing"]["seconds"] % 3 == 0, "timed break: %s" % s)
    seconds = s["pacing"]["seconds"]
    page.send("Resume")
    s = page.state()
    check(s["timeScale"] == 1.0 and s["pacing"]["seconds"] == seconds, "after Resume: %s" % s)
    check(not page.errors(), "errors on the console: %s" % page.errors())


def test_options_before_ready(page, args):
    """A portal that sends its options the moment the page exists, long before the game runs:
    the options are kept and the pacing takes them."""
    page.b.before_each_load("""
        document.addEventListener('DOMContentLoaded', function () {
            window.sentWhile = window.vantryPage.state;
            SendMessage('PennyloftAdManager', 'ApplyOptions',
                        encodeURIComponent(JSON.stringify({frequency: 7, timer: 240,
                                                           AdFreeInterval: 15})));
        });""")
    page.open()
    check(page.b.evaluate("window.sentWhile") == "loading",
          "the options were not sent before the game was up")
    s = page.wait_state(lambda s: "pacing" in s, "the pacing")
    check(s["pacing"]["eventsPerAd"] == 7 and s["pacing"]["adInterval"] == 240 and
          s["pacing"]["adFreeInterval"] == 15, "early options lost: %s" % s["pacing"])
    check(s["keptHostMessages"] == 0, "messages still wait: %s" % s)


def test_progress_survives_reload(page, args):
    """What the player did on the first visit is there on the second: the consent answer (a
    setting, stored at once) and the coins of the free prize (saved when the page goes)."""
    page.open()
    page.answer_consent_no()
    page.press("Take")
    s = page.wait_state(lambda s: s.get("money", 0) > 0, "the free prize's coins")
    money = s["money"]
    page.reload()
    s = page.wait_state(lambda s: "money" in s, "the game data")
    check(s.get("consent") == -1, "the consent answer was lost: %s" % s)
    check(s["money"] == money, "the coins were lost: %d then %d" % (money, s["money"]))
    page.b.pump(1.0)
    check(not page.button("No, thanks"), "the consent question came again")
    page.screenshot("second-visit")


def test_mission_walks(page, args):
    """A mission in the city: its nav mesh is built in the browser and the people walk on it."""
    page.play_mission(1)
    check(page.state()["scene"] == "city", "mission 1 did not open the city: %s" % page.state())
    check(page.log_has("nav mesh of scene 'city' built"), "the city's nav mesh was not built")
    s = page.wait_state(lambda s: s["nav"]["moving"] > 0, "people walking on the nav mesh")
    print("nav: %(agents)d agents, %(onMesh)d on the mesh, %(moving)d walking" % s["nav"])
    check(s["nav"]["onMesh"] == s["nav"]["agents"], "people off the nav mesh: %s" % s["nav"])
    page.screenshot("mission")
    check(not page.errors(), "errors on the console: %s" % page.errors())


def test_menu_matches_desktop(page, args):
    """The menu in the browser looks as the desktop build draws it."""
    check(args.desktop and os.access(args.desktop, os.X_OK),
          "no desktop build to compare with at %r (build it first: scripts/build)" % args.desktop)
    # The same seed on both sides: the advertising SDK's first loads fill or fail alike, and the
    # video button shows that 1.5 to 5.5 s after the SDK starts.
    page.open("seed=1&portal=none")
    page.answer_consent_no()
    page.b.pump(3.0)
    web = png.read(page.screenshot("menu-web", hide_page_controls=True))
    data = tempfile.mkdtemp(prefix="vantry-desktop-")
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump({"GDPR_Consent_Given": -1}, f)
    shot = os.path.join(page.out, "menu-desktop.png")
    # The desktop program as the web portal's build, so both show the same buttons.
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null",
               VANTRY_STORE_VARIANT="WebPortal")
    subprocess.run([args.desktop, "--screenshot", shot, "--frames", "240", "--seed", "1", "--size",
                    "%dx%d" % (page.b.width, page.b.height), "--data-dir", data],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = png.read(shot)
    check(desktop[:2] == web[:2], "sizes differ: %s and %s" % (desktop[:2], web[:2]))
    mean, share = png.difference(web, desktop)
    print("menu: mean cell difference %.2f of 255, %.1f%% of cells differ" % (mean, 100 * share))
    check(mean < 6 and share < 0.03,
          "the web menu differs from the desktop's: mean %.2f, %.1f%% of cells" % (mean, 100 * share))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--desktop", default="")
    parser.add_argument("--out", required=True)
    parser.add_argument("test")
    args = parser.parse_args()
    test = globals().get("test_" + args.test)
    if not test:
        sys.exit("no test %r" % args.test)
    args.out = os.path.join(args.out, args.test)
    os.makedirs(args.out, exist_ok=True)
    server, base = browser.serve(args.site)
    try:
        with browser.Browser() as b:
            page = Page(b, base, args.out)
            try:
                test(page, args)
            except (Failure, browser.BrowserError) as e:
                try:
                    page.screenshot("failure")
                except (browser.BrowserError, OSError):
                    pass
                print("FAIL %s: %s" % (args.test, e))
                print("console of the page:")
                for kind, line in b.console[-40:]:
                    print("  %s: %s" % (kind, line))
                return 1
    finally:
        server.shutdown()
    print("PASS %s" % args.test)
    return 0


if __name__ == "__main__":
    sys.exit(main())
