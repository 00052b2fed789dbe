#!/usr/bin/env python3
"""The overwrite question of brlform.exe in a real Wine console.

Wine gives a program started on a pseudo-terminal a console of its own:
key presses arrive through ReadConsoleInputW, the text goes out through
WriteConsoleW, and the screen shows what the console renders. Each case
types its keys at the question and checks the screen and the files.

    wine_console_dialogue.py WINE BRLFORM_EXE
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import time

QUESTION = 'Soll die Outdatei "out.brl" überschrieben werden, (J/N)?'.encode()
CANCELLED = b"Es wurde durch den Benutzer abgebrochen!"
DONE = b'Die Outdatei "out.brl" wurde erfolgreich erstellt!'


def run(wine, exe, folder, keys):
    """Starts the program on a pseudo-terminal in `folder`, waits for the
    question, types `keys` one after another and answers the screen."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execvp(wine, [wine, exe, "in.txt", "out.brl"])
    screen = b""

    def read_for(seconds, until=None):
        nonlocal screen
        end = time.time() + seconds
        while time.time() < end and (until is None or until not in screen):
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                try:
                    data = os.read(fd, 4096)
                except OSError:
                    return
                if not data:
                    return
                screen += data

    read_for(60, QUESTION)
    if QUESTION not in screen:
        os.kill(pid, 9)
        raise AssertionError("no question on the console: %r" % screen[-300:])
    read_for(0.5)
    for key in keys:
        os.write(fd, key)
        read_for(0.5)
    read_for(20, b"!\r")
    read_for(0.5)
    os.waitpid(pid, 0)
    os.close(fd)
    return screen


def main():
    wine, exe = sys.argv[1], sys.argv[2]
    cases = [
        # keys, the last line, whether the output is replaced
        ([b"\r", b"j", b"\r"], DONE, True),      # Enter alone does nothing
        ([b"n", b"j", b"n", b"\r"], CANCELLED, False),  # the last key wins
        ([b"\x1b"], CANCELLED, False),
        ([b"j", b"\x1b"], CANCELLED, False),     # Escape after a choice
        (["ä".encode(), b"x", b" ", b"J", b"\r"], DONE, True),
    ]
    failures = 0
    for keys, last, replaced in cases:
        folder = tempfile.mkdtemp(prefix="brlform-console-")
        try:
            with open(os.path.join(folder, "in.txt"), "wb") as f:
                f.write(b"Hallo Welt\r\n")
            with open(os.path.join(folder, "out.brl"), "wb") as f:
                f.write(b"alt")
            screen = run(wine, exe, folder, keys)
            with open(os.path.join(folder, "out.brl"), "rb") as f:
                out = f.read()
            after = screen[screen.index(QUESTION) + len(QUESTION):]
            problems = []
            if last not in after:
                problems.append("missing %r" % last)
            if (out != b"alt") != replaced:
                problems.append("output %r" % out[:40])
            if replaced and not out.startswith(b"Hallo Welt"):
                problems.append("output %r" % out[:40])
            if problems:
                failures += 1
                print("FAIL %r: %s\n  screen after the question: %r"
                      % (keys, "; ".join(problems), after[:400]))
            else:
                print("ok   %r" % keys)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
