"""What the loopback stand-in servers (tools/directoryserver, tools/updateserver) share: their
common switches, a quiet request handler that logs each request as one JSON line, and serving on
127.0.0.1 only with a "PORT <n>" line once ready."""

import json
import ssl
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class JsonLogHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    options = None  # the parsed switches, set by serve()
    content_type = "text/html"  # of send_body's answers unless told
    log_lock = threading.Lock()

    def log_message(self, fmt, *args):  # quiet: the JSON log is the record
        pass

    def write_log(self, entry):
        if self.options.log:
            with self.log_lock, open(self.options.log, "a", encoding="utf-8") as log:
                log.write(json.dumps(entry) + "\n")

    def send_body(self, status, body, content_type=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type or self.content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def add_common_arguments(parser):
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--log", help="append one JSON line per request here")
    parser.add_argument("--cert", help="PEM certificate: serve https")
    parser.add_argument("--key", help="PEM private key of --cert")


def serve(handler, options, daemon_threads=False):
    """Serves until interrupted, https with --cert and --key."""
    handler.options = options
    server = ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    server.daemon_threads = daemon_threads
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(f"PORT {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0
