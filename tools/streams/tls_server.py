#!/usr/bin/env python3
"""A loopback HTTPS server for Quarvel's certificate tests (127.0.0.1 only).

  tls_server.py serve CERT KEY FILE [TYPE]   answers every GET over TLS with FILE as TYPE
                                             (default audio/wav)
  tls_server.py redirect ADDRESS      plain HTTP: answers every GET with 302 to ADDRESS + path

Prints "PORT n" on stdout once it listens.
"""

import http.server
import ssl
import sys


class Audio(http.server.BaseHTTPRequestHandler):
    body = b""
    content_type = "audio/wav"

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", self.content_type)
        self.send_header("Content-Length", str(len(self.body)))
        self.end_headers()
        self.wfile.write(self.body)

    def log_message(self, *args):
        pass


class Redirect(http.server.BaseHTTPRequestHandler):
    target = ""

    def do_GET(self):
        self.send_response(302)
        self.send_header("Location", self.target + self.path)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that refuses the certificate ends the handshake: that is the test's point.
        pass


def main():
    mode = sys.argv[1]
    if mode == "serve":
        cert, key, path = sys.argv[2:5]
        with open(path, "rb") as audio:
            Audio.body = audio.read()
        if len(sys.argv) > 5:
            Audio.content_type = sys.argv[5]
        server = QuietServer(("127.0.0.1", 0), Audio)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    elif mode == "redirect":
        Redirect.target = sys.argv[2]
        server = QuietServer(("127.0.0.1", 0), Redirect)
    else:
        sys.exit(f"unknown mode {mode}")
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
