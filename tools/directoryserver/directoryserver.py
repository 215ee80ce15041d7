#!/usr/bin/env python3
"""A stand-in for the community station directory (radio-browser.info), for tests and for trying
the finder's online search without the real directory.

Answers the three calls of the directory's JSON API that the player makes:
  /json/stations/search?name=&limit=&offset=&order=votes&reverse=true&hidebroken=true
      the stations of --stations whose name holds `name` (letter case ignored), broken ones
      (lastcheckok 0) left out when hidebroken is true, most votes first, one page
  /json/url/<stationuuid>     counts a click: {"ok": "true", "url": ...}
  /json/servers               this server, as the directory lists its mirrors
Every request is logged as one JSON line to --log (path, query, user agent). It listens on
127.0.0.1 only (https with --cert and --key) and prints "PORT <n>" once it is ready.

Switches for the failures the player must survive:
  --status N        answer every request with status N and a small error page
  --malformed       answer the search with text that is not JSON
  --oversized N     answer the search with a valid array of at least N bytes
"""

import argparse
import json
import os
import sys
from urllib.parse import parse_qs, unquote, urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "loopback"))
import loopback_http  # noqa: E402


class Handler(loopback_http.JsonLogHandler):
    content_type = "application/json"
    stations = []

    def record(self, path, query):
        self.write_log({"path": path, "query": {k: v[0] for k, v in query.items()},
                        "user_agent": self.headers.get("User-Agent", "")})

    def do_GET(self):
        parts = urlsplit(self.path)
        query = parse_qs(parts.query)
        self.record(parts.path, query)
        if self.options.status:
            self.send_body(self.options.status, b"<html>unavailable</html>", "text/html")
            return
        if parts.path == "/json/stations/search":
            self.search(query)
        elif parts.path.startswith("/json/url/"):
            uuid = unquote(parts.path[len("/json/url/"):])
            known = [s for s in self.stations if s.get("stationuuid") == uuid]
            answer = {"ok": "true" if known else "false", "message": "retrieved station url",
                      "stationuuid": uuid, "name": known[0]["name"] if known else "",
                      "url": known[0].get("url", "") if known else ""}
            self.send_body(200, json.dumps(answer).encode())
        elif parts.path == "/json/servers":
            host, port = self.server.server_address[:2]
            self.send_body(200, json.dumps([{"ip": host, "name": f"{host}:{port}"}]).encode())
        else:
            self.send_body(404, b"[]")

    def search(self, query):
        if self.options.malformed:
            self.send_body(200, b"<html>this is not the directory</html>")
            return
        if self.options.oversized:
            filler = {"stationuuid": "x", "name": "x" * 1000, "url": "http://127.0.0.1/x"}
            count = self.options.oversized // 1000 + 1
            self.send_body(200, json.dumps([filler] * count).encode())
            return
        name = query.get("name", [""])[0].lower()
        limit = int(query.get("limit", ["100000"])[0])
        offset = int(query.get("offset", ["0"])[0])
        hide_broken = query.get("hidebroken", ["false"])[0] == "true"
        found = [s for s in self.stations if name in s.get("name", "").lower()
                 and not (hide_broken and not s.get("lastcheckok", 1))]
        if query.get("order", [""])[0] == "votes":
            found.sort(key=lambda s: s.get("votes", 0),
                       reverse=query.get("reverse", ["false"])[0] == "true")
        self.send_body(200, json.dumps(found[offset:offset + limit]).encode())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stations", help="JSON array of station objects, as the directory sends")
    loopback_http.add_common_arguments(parser)
    parser.add_argument("--status", type=int, default=0)
    parser.add_argument("--malformed", action="store_true")
    parser.add_argument("--oversized", type=int, default=0)
    options = parser.parse_args()
    if options.stations:
        with open(options.stations, encoding="utf-8") as source:
            Handler.stations = json.load(source)
    return loopback_http.serve(Handler, options)


if __name__ == "__main__":
    sys.exit(main())
