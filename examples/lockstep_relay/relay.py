#!/usr/bin/env python3
"""The relay of the lockstep example: relay.py [--port P] [--delay MS] [--jitter MS] [--seed N]
                                             [--records PORT]

Each player connects to ws://127.0.0.1:PORT/?player=ID and sends binary messages; every other
player gets each one with the sender's id in front, after the delay plus up to the jitter, in the
order they were sent. Prints its port, then where it keeps records. With --watch-stdin it ends once its standard input closes.

With --records it also keeps the records that the peers upload, at http://127.0.0.1:PORT/record:
a POST keeps the body under its "tick" (the first one of each tick), and a GET with the header
X-Tick gives it back.
"""

import argparse
import asyncio
import http.server
import json
import os
import threading
import random
import sys
import urllib.parse

import websockets

players = {}  # id -> the player's link


class Link:
    """What one player is yet to get, each message with the time it is due."""

    def __init__(self, socket):
        self.socket = socket
        self.queue = asyncio.Queue()
        self.last_due = 0.0

    def post(self, message, due):
        # A message never overtakes one sent before it.
        self.last_due = max(due, self.last_due)
        self.queue.put_nowait((self.last_due, message))

    async def deliver(self):
        loop = asyncio.get_running_loop()
        while True:
            due, message = await self.queue.get()
            await asyncio.sleep(max(0.0, due - loop.time()))
            await self.socket.send(message)


async def serve(socket, options, chance):
    query = urllib.parse.parse_qs(urllib.parse.urlparse(socket.path).query)
    try:
        player = int(query["player"][0])
    except (KeyError, ValueError):
        await socket.close(1008, "say which player you are: /?player=ID")
        return
    if not 0 <= player <= 255:
        await socket.close(1008, "a player id is from 0 to 255")
        return
    link = players[player] = Link(socket)
    delivery = asyncio.create_task(link.deliver())
    print(f"player {player} joined", flush=True)
    loop = asyncio.get_running_loop()
    try:
        async for message in socket:
            if isinstance(message, str) or not message:
                continue
            for other, to in list(players.items()):
                if other != player:
                    wait = options.delay + chance.uniform(0, options.jitter)
                    to.post(bytes([player]) + message, loop.time() + wait / 1000)
    except websockets.ConnectionClosed:
        pass
    finally:
        delivery.cancel()
        if players.get(player) is link:
            del players[player]
        print(f"player {player} left", flush=True)


class Records(http.server.BaseHTTPRequestHandler):
    kept = {}
    lock = threading.Lock()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        try:
            tick = int(json.loads(body)["tick"])
        except (ValueError, KeyError, TypeError):
            return self.answer(400, b"a record's body needs its tick")
        with self.lock:
            self.kept.setdefault(tick, body)
        self.answer(200, b"")

    def do_GET(self):
        with self.lock:
            body = self.kept.get(int(self.headers.get("X-Tick", "-1") or -1))
        self.answer(404, b"") if body is None else self.answer(200, body)

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


async def main():
    parser = argparse.ArgumentParser(description="Passes lockstep messages between players.")
    parser.add_argument("--port", type=int, default=7450)
    parser.add_argument("--delay", type=float, default=30, help="milliseconds")
    parser.add_argument("--jitter", type=float, default=20, help="milliseconds")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--records", type=int, help="a port on which to keep records, too")
    parser.add_argument("--watch-stdin", action="store_true")
    options = parser.parse_args()
    if options.records is not None:
        store = http.server.ThreadingHTTPServer(("127.0.0.1", options.records), Records)
        threading.Thread(target=store.serve_forever, daemon=True).start()
    chance = random.Random(options.seed)

    server = await websockets.serve(lambda socket: serve(socket, options, chance), "127.0.0.1",
                                    options.port, max_size=None)
    print(server.sockets[0].getsockname()[1], flush=True)
    if options.records is not None:
        print(f"records at http://127.0.0.1:{store.server_address[1]}", flush=True)
    if options.watch_stdin:
        await asyncio.to_thread(sys.stdin.read)
        os._exit(0)
    await asyncio.Future()


if __name__ == "__main__":
    asyncio.run(main())
