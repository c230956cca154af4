#!/usr/bin/env python3
"""The game against a hostile promotion server: oversized, endless, slow, malformed and costly pictures.

Usage: hostile_promotion.py --quillmoor EXE --work DIR [--report]

A local HTTP server answers the information request with 200 ads and 200 banners, 400 pictures (as many
as the 64 KB the request may hold): JPEGs of 100,000 scans (2 MB, a minute each to decode), PNGs of a few
hundred bytes declaring 2048 x 2048, 1.5 MB pictures enough to fill any cache, bodies over the size limit,
endless bodies, bodies sent a byte at a time, and bytes that are no picture.

The real game runs headless three times on one data directory: the first launch, a second that finds the
cache filled, and a third that finds a scan bomb cached (as an earlier version left it). Each takes a
screenshot as the title comes, waits out every download, and saves. Each must pass its script (the
title at 8 s of game time), keep the cache within its limits, leave no partial download, keep a whole
save beside it, and log why it refused what it refused. The anchor, run first, is the same script against a port where
nothing listens (the request fails at once). Exits 1 on any failure; --report prints the figures (when
the title came, peak RSS), which bench/hostile_promotion_figures.py measures over several rounds.
"""
import argparse
import http.server
import json
import os
import plistlib
import shutil
import socketserver
import struct
import subprocess
import sys
import threading
import time
import zlib

CACHE_PICTURES = 24
CACHE_BYTES = 8 * 1024 * 1024
SAVE_FILES = ("data.plist", "equip.plist", "DungeonData.plist", "MonsterData.plist")


def be16(value):
    return struct.pack(">H", value)


def segment(marker, body):
    return b"\xff" + bytes([marker]) + be16(len(body) + 2) + body


def scan_bomb_jpeg(side, ac_scans):
    """A progressive grey JPEG whose AC coefficients are sent again and again, each scan a pass over every
    block of the picture (the same construction as the C++ tests' fixture)."""
    out = b"\xff\xd8" + segment(0xDB, b"\x00" + b"\x01" * 64)
    out += segment(0xC2, b"\x08" + be16(side) + be16(side) + b"\x01\x01\x11\x00")
    out += segment(0xC4, b"\x00\x01" + b"\x00" * 15 + b"\x00")
    out += segment(0xC4, b"\x10\x01" + b"\x00" * 15 + b"\xe0")
    blocks = ((side + 7) // 8) ** 2
    dc = bytearray((blocks + 7) // 8)
    if blocks % 8:
        dc[-1] = 0xFF >> (blocks % 8)
    out += segment(0xDA, b"\x01\x01\x00\x00\x00\x00") + bytes(dc)
    runs = (blocks + 16383) // 16384
    ac = bytearray((runs * 15 + 7) // 8)
    if (runs * 15) % 8:
        ac[-1] = 0xFF >> ((runs * 15) % 8)
    scan = segment(0xDA, b"\x01\x01\x00\x01\x3f\x00") + bytes(ac)
    return out + scan * ac_scans + b"\xff\xd9"


def png(width, height, rows, bit_depth=8, colour=2):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def declared_large_png():
    """About 2 KB to send, 16 MiB once decoded."""
    return png(2048, 2048, b"\x00" * (2048 * (1 + 256)), bit_depth=1, colour=0)


def incompressible_png(side, seed):
    """A picture of noise: as large to send as it is to decode."""
    rows = bytearray()
    state = seed
    for _ in range(side):
        rows.append(0)
        line = bytearray(side * 3)
        for i in range(0, len(line), 4):
            state = (state * 1103515245 + 12345) & 0xFFFFFFFF
            line[i:i + 4] = state.to_bytes(4, "little")[: len(line) - i]
        rows += line
    return png(side, side, bytes(rows))


class Payloads:
    def __init__(self):
        self.bomb = scan_bomb_jpeg(2048, 100000)
        self.declared = declared_large_png()
        self.filler = [incompressible_png(700, seed) for seed in range(8)]

    # The 8 of each list the game takes hold one of each kind, and fillers enough to overflow the cache.
    AD_KINDS = ("bomb.jpg", "declared.png", "filler.png", "filler.png", "filler.png", "oversized.png",
                "endless.png", "slow.png")
    BANNER_KINDS = ("malformed.png", "notfound.png", "filler.png", "filler.png", "filler.png", "filler.png",
                    "filler.png", "declared.png")

    def info(self, host):
        def entries(kinds, first):
            listed = []
            for i in range(first, first + 200):
                listed.append({"imageurl": "%s/img/%d-%s" % (host, i, kinds[i % len(kinds)]),
                               "iosurl": "https://apps.example.com/%d" % i,
                               "iosurlschemes": "com.example.app%d" % i})
            return listed
        return json.dumps({"admob_flg": 0, "orvoad": entries(self.AD_KINDS, 0),
                           "orvoadbanner": entries(self.BANNER_KINDS, 200),
                           "popup": [{"urlschemes": "com.example.app0", "text": "ニュー" * 30, "version": 0}]})


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    payloads = None
    info_mode = "hostile"

    def log_message(self, *args):
        pass

    def send_body(self, body, kind="image/png"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def endless(self):
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.end_headers()
        chunk = b"\x89PNG\r\n\x1a\n" + b"\x00" * 65536
        try:
            for _ in range(4096):
                self.wfile.write(chunk)
        except OSError:
            pass

    def slow(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for i in range(len(body)):
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
                time.sleep(0.01)
        except OSError:
            pass

    def do_GET(self):
        host = "http://%s:%d" % self.server.server_address[:2]
        path = self.path
        if path.startswith("/quillmoor/info.php"):
            self.send_body(self.payloads.info(host).encode(), "application/json")
            return
        name = path.rsplit("/", 1)[-1]
        index = int(name.split("-", 1)[0]) if name[0].isdigit() else 0
        if name.endswith("bomb.jpg"):
            self.send_body(self.payloads.bomb, "image/jpeg")
        elif name.endswith("declared.png"):
            self.send_body(self.payloads.declared)
        elif name.endswith("filler.png"):
            self.send_body(self.payloads.filler[index % len(self.payloads.filler)])
        elif name.endswith("oversized.png"):
            self.send_body(b"\x89PNG\r\n\x1a\n" + b"\x00" * (3 * 1024 * 1024))
        elif name.endswith("endless.png"):
            self.endless()
        elif name.endswith("slow.png"):
            self.slow(self.payloads.declared)
        elif name.endswith("malformed.png"):
            self.send_body(b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR" + os.urandom(4000))
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # the game hangs up on what it refuses; that is the point


ANCHOR = "anchor: first launch, no server"
RUNS = ("first launch", "second launch, cache filled", "third launch, a scan bomb cached")


def run_game(quillmoor, script, url, data):
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    work = os.path.dirname(data)
    shot = os.path.join(work, "title.png")
    peak = os.path.join(work, "peak-rss-kb")
    for stale in (shot, peak):
        if os.path.exists(stale):
            os.remove(stale)
    # The peak RSS comes from /usr/bin/time, a small process of its own: a child of this Python would
    # carry the interpreter's pages in its maximum from before the game began.
    command = ["/usr/bin/time", "-f", "%M", "-o", peak, quillmoor, "--headless", "--seed", "1", "--clock",
               "1800000000", "--data-dir", data, "--info-url", url, "--script", script]
    started = time.time()
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment, cwd=work)
    output = run.stdout.decode("utf-8", "replace")
    # The screenshot is taken as the title is reached.
    title = os.path.getmtime(shot) - started if os.path.exists(shot) else float("inf")
    code = run.returncode
    if "transfers still under way" in output:
        output += "\nsettle gave up: some download outlived the script's wait"
        code = code or 1
    with open(peak, encoding="utf-8") as stream:
        rss = int(stream.read().split()[-1]) / 1024.0
    return code, title, rss, output


def cache_state(directory):
    pictures = [name for name in os.listdir(directory)
                if name.lower().endswith((".png", ".jpg", ".jpeg")) and ".plist" not in name.lower()]
    size = sum(os.path.getsize(os.path.join(directory, name)) for name in pictures)
    temporaries = [name for name in os.listdir(directory) if ".tmp-" in name]
    return len(pictures), size, temporaries


def play(quillmoor, work):
    """The anchor and the three runs; each row is (run, exit, title after s, peak RSS MB, cached pictures,
    cache bytes). The failures are what the game did wrong, never how fast or how large it was."""
    here = os.path.dirname(os.path.abspath(__file__))
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    os.makedirs(data)
    Handler.payloads = Payloads()
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d" % server.server_address[1]

    failures = []
    rows = []
    script = os.path.join(here, "hostile_server.qms")
    anchor = os.path.join(work, "anchor")
    os.makedirs(anchor)
    silent = socketserver.TCPServer(("127.0.0.1", 0), http.server.BaseHTTPRequestHandler)
    closed = "http://127.0.0.1:%d" % silent.server_address[1]
    silent.server_close()
    code, seconds, rss, output = run_game(quillmoor, script, closed, anchor)
    rows.append((ANCHOR, code, seconds, rss, 0, 0))
    if code != 0:
        failures.append("%s: the script failed (exit %d):\n%s" % (ANCHOR, code, output[-3000:]))

    for label in RUNS:
        if label.startswith("third"):
            # As an earlier version left it: the bomb cached under its ad's name.
            with open(os.path.join(data, "0-bomb.jpg"), "wb") as stream:
                stream.write(Handler.payloads.bomb)
        code, seconds, rss, output = run_game(quillmoor, script, url, data)
        count, size, temporaries = cache_state(data)
        rows.append((label, code, seconds, rss, count, size))
        for name in SAVE_FILES:
            try:
                with open(os.path.join(data, name), "rb") as stream:
                    plistlib.load(stream)
            except (OSError, plistlib.InvalidFileException) as problem:
                failures.append("%s: no whole save beside the cache: %s: %s" % (label, name, problem))
        if label.startswith("third") and os.path.exists(os.path.join(data, "0-bomb.jpg")):
            failures.append("%s: the cached bomb is still there" % label)
        if temporaries:
            failures.append("%s: left-over downloads %s" % (label, ", ".join(temporaries)))
        if code != 0:
            failures.append("%s: the script failed (exit %d):\n%s" % (label, code, output[-3000:]))
        if count > CACHE_PICTURES or size > CACHE_BYTES:
            failures.append("%s: the cache holds %d pictures, %d bytes" % (label, count, size))
    log = ""
    for name in sorted(os.listdir(os.path.join(data, "logs"))):
        with open(os.path.join(data, "logs", name), encoding="utf-8", errors="replace") as stream:
            log += stream.read()
    for line in ("JPEG of more than 100 scans", "has 200 entries; the first 8 are used",
                 "image download failed", "would decode to more than 32 MiB"):
        if line not in log:
            failures.append("the log never says \"%s\"" % line)
    server.shutdown()
    server.server_close()
    return rows, failures


def print_table(rows):
    anchor_rss = rows[0][3]
    print("| run | exit | title after s | peak RSS MB | RSS / anchor | cached pictures | cache bytes |")
    print("|---|---|---|---|---|---|---|")
    for label, code, seconds, rss, count, size in rows:
        print("| %s | %d | %.1f | %.0f | %.2f | %d | %d |" % (label, code, seconds, rss, rss / anchor_rss, count,
                                                              size))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quillmoor", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--report", action="store_true")
    options = parser.parse_args()
    rows, failures = play(os.path.abspath(options.quillmoor), options.work)
    if options.report or failures:
        print_table(rows)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
