// The page's side of the web host, run before the game's program starts: the save folder kept in the
// browser's storage, the page's visibility, the browser's back and the network sent to the game, and
// the loading note. The game's functions are those exported by app/web/web_main.cpp.
(function () {
  var saveFolder = "/saves";

  // Options from the page's address: ?ads=nofill&android=no become --ads nofill --android no.
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (key === "ads" || key === "android") args.push("--" + key, value);
  });
  Module.arguments = args;

  function note(text) {
    var element = document.getElementById("note");
    if (!element) return;
    element.textContent = text;
    element.hidden = !text;
  }
  // emscripten's progress lines ("Downloading data... (n/m)") while the files arrive.
  Module.setStatus = function (text) {
    note(text === "Running..." ? "" : text);
  };
  Module.latchkeyFailed = function (message) {
    Module.latchkeyError = message;
    note("The game could not start: " + message);
  };
  Module.latchkeyExited = function () {
    Module.latchkeyEnded = true;
    note("The game has ended.");
  };

  // Each store is a file in the save folder, kept in IndexedDB. The folder is read before the game
  // starts, and written back after every change to a file in it: a file written and closed, renamed
  // into it (a store's new contents replace the old that way) or removed. The changes made by one
  // call into the game are written back together, right after it.
  var syncing = false;
  var pending = false;
  var queued = false;
  function syncSaves() {
    if (syncing) {
      pending = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("latchkey: the saves could not be written to the browser's storage", error);
      else Module.latchkeySyncs = (Module.latchkeySyncs || 0) + 1;
      if (pending) {
        pending = false;
        syncSaves();
      }
    });
  }
  function savesChanged(path) {
    if (typeof path !== "string" || path.indexOf(saveFolder + "/") !== 0 || queued) return;
    queued = true;
    Promise.resolve().then(function () {
      queued = false;
      syncSaves();
    });
  }
  function watchSaves() {
    var close = FS.close;
    FS.close = function (stream) {
      var written = (stream.flags & 3) !== 0;  // opened for writing
      var path = stream.path;
      close.apply(FS, arguments);
      if (written) savesChanged(path);
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      rename.apply(FS, arguments);
      savesChanged(to);
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      unlink.apply(FS, arguments);
      savesChanged(path);
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency("latchkey-saves");
    FS.syncfs(true, function (error) {
      if (error) console.warn("latchkey: the saves could not be read from the browser's storage", error);
      watchSaves();
      removeRunDependency("latchkey-saves");
    });
  });

  Module.latchkeyStarted = function () {
    Module.latchkeyRunning = true;
    Module.latchkeyStartedAt = performance.now();
    note("");
    document.addEventListener("visibilitychange", function () {
      Module._latchkey_web_visibility(document.hidden ? 0 : 1);
    });
    window.addEventListener("online", function () { Module._latchkey_web_online(1); });
    window.addEventListener("offline", function () { Module._latchkey_web_online(0); });
    // The browser's back is the phone's back key: a history entry of the game's own is kept on top,
    // and each time the browser goes back from it the game hears the key. When the game lets the key
    // through, the page goes back for real.
    history.pushState({ latchkey: true }, "");
    window.addEventListener("popstate", function () {
      if (Module._latchkey_web_back()) history.pushState({ latchkey: true }, "");
      else history.back();
    });
  };

  // A touch the game dropped while busy: a ring turns once where the finger landed and fades
  // (x and y are fractions of the canvas). Counted for the browser test.
  Module.latchkeyBusyTouch = function (x, y) {
    var ring = document.getElementById("busy");
    var canvas = Module.canvas;
    if (!ring || !canvas) return;
    var box = canvas.getBoundingClientRect();
    ring.style.left = box.left + x * box.width + "px";
    ring.style.top = box.top + y * box.height + "px";
    ring.classList.remove("on");
    void ring.offsetWidth;  // the animation starts again for a touch that comes while it plays
    ring.classList.add("on");
    Module.latchkeyBusyTouches = (Module.latchkeyBusyTouches || 0) + 1;
  };

  // For the browser test: the answer to a scenario query line.
  Module.latchkeyQuery = function (line) {
    return Module.ccall("latchkey_web_query", "string", ["string"], [line]);
  };
})();
