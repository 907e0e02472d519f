#!/usr/bin/python3
"""What a screen reader (Orca) finds of the running program on the accessibility bus.

usage: screenreader.py STEP [ARGUMENT]
  main              the main window's values with their captions, in the order of the screen
  names             no control a reader can focus or act on is without a name, and no window
                    of the program is a filler
  alert TITLE       the window TITLE is on the screen as an alert, its text read once
  dialog TITLE      the window TITLE is on the screen as a dialog with a default button
  gone TITLE        no window TITLE is on the screen any more
  focused TITLE     the window TITLE holds the keyboard focus
  active TITLE      the window TITLE is the active one
Each step waits up to 15 s for what it expects and ends with 1 and the reason when it does not
come.
"""
import re
import sys
import time

import pyatspi


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Tikovec":
            return app
    return None


def children(accessible):
    return [child for child in accessible if child is not None]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def windows(app):
    return [w for w in children(app) if showing(w)]


def window(app, title):
    for w in windows(app):
        if w.name == title:
            return w
    return None


def walk(accessible):
    yield accessible
    for child in children(accessible):
        yield from walk(child)


def check_main(app):
    main = window(app, " Tikovec 2.0")
    if main is None:
        return "the main window is not on the accessibility bus"
    face = [a for a in walk(main) if a.getRoleName() == "label" and showing(a)]
    read = [a.name for a in face]
    expected = [r"Zbývající čas: \d\d:\d\d:\d\d", r"Nastaveno: 08:30:00", r"Příchod podle: V",
                r"Příchod: 07:32:00", r"Odchod: 16:02:00", r"Přesčas: 00:00:00"]
    if len(read) != len(expected) or not all(
            re.fullmatch(e, r) for e, r in zip(expected, read)):
        return "the main window reads %r" % read
    mode = face[2].description
    if mode != "vlastní čas":
        return "the start mode's description is %r" % mode
    return None


def check_names(app):
    problems = []
    for w in windows(app):
        if w.getRoleName() == "filler":
            problems.append("the window %r is a filler" % w.name)
        for a in walk(w):
            state = a.getState()
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            try:
                actions = a.queryAction().nActions
            except NotImplementedError:
                actions = 0
            focusable = state.contains(pyatspi.STATE_FOCUSABLE)
            if (focusable or actions) and not a.name.strip():
                problems.append("%s in %r has no name" % (a.getRoleName(), w.name))
    return "; ".join(problems) or None


def check_alert(app, title):
    alert = window(app, title)
    if alert is None:
        return "no window %r" % title
    if alert.getRoleName() != "alert":
        return "%r is a %s, not an alert" % (title, alert.getRoleName())
    texts = [a.name for a in walk(alert) if a.getRoleName() == "label" and showing(a)]
    if len(texts) != len(set(texts)):
        return "%r reads its text twice: %r" % (title, texts)
    return None


def check_dialog(app, title):
    dialog = window(app, title)
    if dialog is None:
        return "no window %r" % title
    if dialog.getRoleName() != "dialog":
        return "%r is a %s, not a dialog" % (title, dialog.getRoleName())
    defaults = [a.name for a in walk(dialog) if a.getState().contains(pyatspi.STATE_IS_DEFAULT)]
    if not defaults:
        return "%r has no default button" % title
    return None


def check_gone(app, title):
    return None if window(app, title) is None else "%r is still on the screen" % title


def check_focused(app, title):
    w = window(app, title)
    if w is None:
        return "no window %r" % title
    if not any(a.getState().contains(pyatspi.STATE_FOCUSED) for a in walk(w)):
        return "nothing in %r has the keyboard focus" % title
    return None


def check_active(app, title):
    w = window(app, title)
    if w is None:
        return "no window %r" % title
    return None if w.getState().contains(pyatspi.STATE_ACTIVE) else "%r is not active" % title


def main():
    step = sys.argv[1]
    argument = sys.argv[2] if len(sys.argv) > 2 else None
    checks = {"main": check_main, "names": check_names, "alert": check_alert,
              "dialog": check_dialog, "gone": check_gone, "focused": check_focused,
              "active": check_active}
    check = checks[step]
    problem = "the program is not on the accessibility bus"
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        app = application()
        if app is not None:
            try:
                problem = check(app, argument) if argument is not None else check(app)
            except Exception as error:  # an object gone while it was read: read again
                problem = "reading failed: %s" % error
            if problem is None:
                return 0
        time.sleep(0.2)
    print("FAIL %s%s: %s" % (step, " " + argument if argument else "", problem), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
