"""The WebSocket peer of the tests: websocket_server.py [CERTIFICATE KEY]

Prints its port, and serves until its standard input is closed. What it does depends on the path.
"""

import asyncio
import os
import ssl
import sys

import websockets

received = []


async def serve(socket):
    if socket.path == "/goodbye":
        for message in ("text", b"", b"last"):
            await socket.send(message)
        await socket.close(1000, "bye")
    elif socket.path == "/drop":
        await socket.recv()
        socket.transport.abort()
    elif socket.path == "/deaf":
        socket.transport.pause_reading()
        await asyncio.Future()
    elif socket.path == "/keep":
        async for message in socket:
            received.append(message)
        received.append(b"closed %d" % socket.close_code)
    elif socket.path == "/kept":
        while not received or not received[-1].startswith(b"closed"):
            await asyncio.sleep(0.01)
        await socket.send(b",".join(received))
    else:
        async for message in socket:
            await socket.send(message)


async def serve_quietly(socket):
    try:
        await serve(socket)
    except websockets.ConnectionClosed:
        pass


async def main():
    context = None
    if len(sys.argv) == 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[1], sys.argv[2])
    server = await websockets.serve(serve_quietly, "127.0.0.1", 0, ssl=context, max_size=None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)
    os._exit(0)


asyncio.run(main())
