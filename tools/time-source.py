#!/usr/bin/env python3
"""A loopback time source for trying the daily puzzle on a chosen day: every answer carries
the Date header given on the command line, as a web server's would.

    tools/time-source.py 18731 "Thu, 17 Dec 2026 18:07:58 GMT" &
    build/crosswheel --time-source http://127.0.0.1:18731/
"""
import http.server
import sys

port, date = int(sys.argv[1]), sys.argv[2]


class Answer(http.server.BaseHTTPRequestHandler):
    def date_time_string(self, timestamp=None):
        return date

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")

    def log_message(self, *args):
        pass


http.server.HTTPServer(("127.0.0.1", port), Answer).serve_forever()
