"""A loopback HTTP server that fixture pages report to with image requests:
what happened in a page is seen from outside the program, whatever its probe
says."""
import http.server
import threading
import time
import urllib.parse

from .waiting import WaitTimeout, wait_until


class PingServer:
    """Records the events pages report, and when each first arrived."""

    def __init__(self):
        self.events = []
        self.first_arrivals = {}  # event -> monotonic time its first report arrived
        self.lock = threading.Lock()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                now = time.monotonic()
                query = urllib.parse.parse_qs(urllib.parse.urlparse(self.path).query)
                event = query.get('e', [''])[0]
                with outer.lock:
                    outer.events.append(event)
                    outer.first_arrivals.setdefault(event, now)
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()

    def script(self, event):
        """A script element that reports event when the page runs it."""
        return (f'<script>new Image().src = "http://127.0.0.1:{self.port}/ping?e=" + '
                f'encodeURIComponent({event!r}) + "&t=" + Date.now();</script>')

    def clear(self):
        with self.lock:
            self.events.clear()
            self.first_arrivals.clear()

    def seen(self):
        with self.lock:
            return list(self.events)

    def arrival(self, event, timeout):
        """When event was first reported (monotonic time), or None if not within timeout."""
        try:
            wait_until(lambda: event in self.seen(), timeout, interval=0.005, what=f'ping {event!r}')
        except WaitTimeout:
            return None
        with self.lock:
            return self.first_arrivals[event]

    def wait(self, event, timeout=None):
        return wait_until(lambda: event in self.seen(), timeout, what=f'ping {event!r}')
