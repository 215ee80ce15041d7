#!/usr/bin/env python3
"""A small update server for quarvelsync, for tests and for trying a catalogue locally.

Serves the files under --root by their URL path (update.html at /quarveldb/update.html, the
package where update.html's path points), answers the update report at
/quarveldb/quarvelsync.shtml, and logs every request as one JSON line to --log. It listens on
127.0.0.1 only and prints "PORT <n>" once it is ready.

Switches for the failures the updater must survive:
  --check-status N     answer update.html with status N (its page is still sent)
  --package-status N   answer the package with status N and a small error page
  --slow-ms N          pause N ms before each package chunk (--chunk bytes, default 1024)
  --drop-after N       announce the whole package but close the connection after N bytes
  --no-length          send the package without Content-Length (the connection end marks it)
  --cert F --key F     serve https with this certificate and key
  --proxy              act as a refusing HTTP proxy: log each request ("proxied") and answer 502
"""

import argparse
import os
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "loopback"))
import loopback_http  # noqa: E402

CHECK_PATH = "/quarveldb/update.html"
REPORT_PATH = "/quarveldb/quarvelsync.shtml"


class Handler(loopback_http.JsonLogHandler):
    def record(self, **fields):
        entry = {"path": self.path, "user_agent": self.headers.get("User-Agent", "")}
        entry.update(fields)
        self.write_log(entry)

    def local_file(self):
        relative = self.path.split("?", 1)[0].lstrip("/")
        root = os.path.realpath(self.options.root)
        path = os.path.realpath(os.path.join(root, relative))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def do_GET(self):
        if self.options.proxy:
            self.record(kind="proxied")
            self.send_body(502, b"<html><body>Bad Gateway</body></html>\n")
            return
        path = self.path.split("?", 1)[0]
        if path == REPORT_PATH:
            self.record(kind="report")
            self.send_body(200, b"<html><body>OK</body></html>\n")
            return
        if path == CHECK_PATH:
            self.record(kind="check")
            file = self.local_file()
            body = open(file, "rb").read() if file else b""
            self.send_body(self.options.check_status if file else 404, body)
            return
        file = self.local_file()
        if file is None:
            self.record(kind="missing")
            self.send_body(404, b"<html><body>Not Found</body></html>\n")
            return
        if self.options.redirect_package and "moved=1" not in self.path:
            self.record(kind="redirect")
            self.send_response(302)
            self.send_header("Location", self.path + ("&" if "?" in self.path else "?") + "moved=1")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.options.package_status != 200:
            self.record(kind="package", status=self.options.package_status)
            self.send_body(self.options.package_status, b"<html><body>Refused</body></html>\n")
            return
        self.send_package(file)

    def send_package(self, file):
        data = open(file, "rb").read()
        opts = self.options
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if not opts.no_length:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        sent = 0
        limit = len(data) if opts.drop_after is None else min(opts.drop_after, len(data))
        try:
            while sent < limit:
                if opts.slow_ms:
                    time.sleep(opts.slow_ms / 1000.0)
                chunk = data[sent:min(sent + opts.chunk, limit)]
                self.wfile.write(chunk)
                self.wfile.flush()
                sent += len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            self.record(kind="package", sent=sent, size=len(data), complete=False)
            return
        if limit < len(data):
            self.connection.shutdown(socket.SHUT_RDWR)
        self.record(kind="package", sent=sent, size=len(data), complete=sent == len(data))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", required=True, help="folder served at /")
    loopback_http.add_common_arguments(parser)
    parser.add_argument("--check-status", type=int, default=200)
    parser.add_argument("--package-status", type=int, default=200)
    parser.add_argument("--slow-ms", type=int, default=0)
    parser.add_argument("--chunk", type=int, default=1024)
    parser.add_argument("--drop-after", type=int)
    parser.add_argument("--no-length", action="store_true")
    parser.add_argument("--redirect-package", action="store_true", help="answer 302 to the package's first request")
    parser.add_argument("--proxy", action="store_true")
    options = parser.parse_args()
    return loopback_http.serve(Handler, options, daemon_threads=True)


if __name__ == "__main__":
    sys.exit(main())
