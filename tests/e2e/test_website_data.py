"""Nothing the engine keeps about the pages outlives the program: no cache,
no storage, no HSTS database under ~/.cache or ~/.local/share, and a file
input, clicked, opens no chooser that would keep its settings and recent
files under ~/.config and ~/.local/share."""
import os

from support import write_page
from support.linux_case import LinuxProgramTestCase

# Everything a page can ask the engine to keep: local and session storage,
# an IndexedDB database, and a cached image over HTTP.
STORING_PAGE = r'''<input id="file" type="file" style="position: absolute; left: 20px; top: 20px">
<script>
localStorage.setItem("progress", "card 12");
sessionStorage.setItem("round", "3");
var open = indexedDB.open("deck", 1);
open.onupgradeneeded = function () { open.result.createObjectStore("cards"); };
open.onsuccess = function () {
  var t = open.result.transaction("cards", "readwrite");
  t.objectStore("cards").put("あいうえお", 1);
  t.oncomplete = function () {
    new Image().src = "http://127.0.0.1:%(port)d/ping?e=stored&t=" + Date.now();
  };
};
</script>'''


class WebsiteDataTest(LinuxProgramTestCase):
    def test_storage_and_cache_leave_nothing_in_the_home_directory(self):
        folder = os.path.join(self.tmp, 'storing')
        write_page(folder, 'index.html', STORING_PAGE % {'port': self.pings.port})
        home = os.path.join(self.tmp, 'home')
        runtime = os.path.join(self.tmp, 'runtime')  # as a desktop session has
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = {'HOME': home, 'XDG_RUNTIME_DIR': runtime, 'DBUS_SESSION_BUS_ADDRESS': self.x.session_bus()}
        for name in ('XDG_CACHE_HOME', 'XDG_DATA_HOME', 'XDG_CONFIG_HOME'):
            env[name] = os.path.join(home, {'XDG_CACHE_HOME': '.cache', 'XDG_DATA_HOME': '.local/share',
                                            'XDG_CONFIG_HOME': '.config'}[name])
        app = self.start(folder, env)
        self.pings.wait('stored')
        app.activate()
        x, y = app.client_geometry()[:2]
        mark = app.probe_mark()
        self.x.run('xdotool', 'mousemove', str(x + 30), str(y + 30), 'click', '1')
        app.wait_probe(r'^file-chooser refused', start=mark)
        self.close(app)
        left = []
        for place in ('.cache', '.local/share', '.config'):
            for root, dirs, files in os.walk(os.path.join(home, place)):
                left += [os.path.join(root, n) for n in dirs + files]
        self.assertEqual(left, [])
