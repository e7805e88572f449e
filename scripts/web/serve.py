"""Serves the built game: the files of one folder, with the types a browser insists on for
WebAssembly and the web app manifest, and no caching (a rebuilt game is seen at the next load)."""
import argparse
import functools
import http.server
import socket
import sys


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".data": "application/octet-stream",
        ".json": "application/json",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def own_address():
    """The address this machine has on its network (the way out is asked, nothing is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))  # a documentation address: no packet leaves
            return probe.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("port", type=int, nargs="?", default=8080)
    parser.add_argument("--lan", action="store_true",
                        help="serve to the network too, for a phone on the same network")
    args = parser.parse_args()
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    handler = functools.partial(GameFiles, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((host, args.port), handler)
    except OSError as error:
        sys.exit(f"web.sh: cannot serve on port {args.port}: {error.strerror}")
    port = server.server_address[1]
    print(f"Storekeeper: http://127.0.0.1:{port}/ on this machine", flush=True)
    address = own_address()
    if address and args.lan:
        print(f"a phone on the same network opens http://{address}:{port}/", flush=True)
    elif address:
        print(f"for a phone on the same network (http://{address}:{port}/), serve with --lan",
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
