// The page's side of the web host, run before the game's program starts: the save folder kept in the
// browser's storage, the page's visibility and the phone's orientation, the browser's back and the
// network sent to the game, the sound woken by the player's first touch, full screen asked on it, the
// loading note until the game's first frame, and the service worker that keeps the page for offline
// play. The game's functions are those exported by app/web/web_main.cpp.
(function () {
  var saveFolder = "/saves";

  // Options from the page's address: ?ads=nofill&android=no become --ads nofill --android no;
  // ?renderer=software has the canvas drawn without WebGL, as where the browser has none.
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (key === "ads" || key === "android") args.push("--" + key, value);
    if (key === "renderer") Module.latchkeyRenderer = value;
  });
  Module.arguments = args;

  // A line over the page in place of the game (the loading screen's, without its bar), or none.
  function note(text) {
    var screen = document.getElementById("loading");
    var element = document.getElementById("note");
    if (!screen || !element) return;
    screen.className = "message";
    element.textContent = text;
    screen.hidden = !text;
  }
  // emscripten's progress lines ("Downloading data... (n/m)") while the files arrive, when the page
  // has no loader of its own (web/loader.js shows the bytes and then "Starting…" until the first frame).
  Module.setStatus = function (text) {
    if (!window.latchkeyFiles && text && text !== "Running...") note(text);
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

  // For the browser test's timings: when the program's main starts (the files are in the page's file
  // system and the saves read by then).
  Module.onRuntimeInitialized = function () {
    Module.latchkeyMainAt = performance.now();
  };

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

  // The game sees the screen as lost while the page is hidden (another tab, the phone locked) and
  // while the phone is held upright, where the page asks for it to be turned (web/page.html): it
  // stops and saves as on a phone call, its frames stop, and it goes on when both are over.
  var portrait = window.matchMedia("(orientation: portrait)");
  var shownToGame = true;
  function tellVisibility() {
    var visible = !document.hidden && !portrait.matches;
    if (visible === shownToGame) return;
    shownToGame = visible;
    Module._latchkey_web_visibility(visible ? 1 : 0);
  }

  // The game's first frame is presented by the last step of its start, in an animation frame: it is
  // on the screen by the browser's next two frames, and only then does the loading screen go.
  function whenFirstFrameShows(then) {
    requestAnimationFrame(function () { requestAnimationFrame(then); });
  }

  Module.latchkeyStarted = function () {
    Module.latchkeyRunning = true;
    Module.latchkeyStartedAt = performance.now();
    whenFirstFrameShows(function () {
      Module.latchkeyFirstFrameAt = performance.now();
      var screen = document.getElementById("loading");
      if (screen) screen.hidden = true;
      keepForOffline();
    });
    document.addEventListener("visibilitychange", tellVisibility);
    if (portrait.addEventListener) portrait.addEventListener("change", tellVisibility);
    else portrait.addListener(tellVisibility);
    window.addEventListener("resize", tellVisibility);
    tellVisibility();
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

  // The phone's sound: SDL's Web Audio context (Module.SDL2.audioContext) starts suspended, and a
  // browser lets it run only from a user activation, which a touch's start is not (emscripten's own
  // wake-up listens to that one alone, once). Each of these events tries again while it is not running,
  // so that the first one that counts wakes it, and one after the phone suspended it (a call) too.
  function wakeSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running" && context.state !== "closed" && context.resume) {
      context.resume().catch(function () {});
    }
  }
  // Full screen and the landscape lock, asked once, on the first tap of a touch screen (a desktop
  // window is left as it is); a browser that refuses either is played as it is.
  var fullScreenAsked = false;
  function askFullScreen() {
    if (fullScreenAsked) return;
    fullScreenAsked = true;
    var touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches;
    if (!touchScreen) return;
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function () {});
    };
    var page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen) {
      lock();
      return;
    }
    try {
      page.requestFullscreen({ navigationUI: "hide" }).then(lock, function () {});
    } catch (refused) {
      // an old browser's requestFullscreen throws instead
    }
  }
  ["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
    window.addEventListener(type, wakeSound, true);
  });
  ["pointerup", "touchend", "click"].forEach(function (type) {
    window.addEventListener(type, askFullScreen, true);
  });

  // The service worker (sw.js, written with the page by web/make_site.py) keeps the page's files for
  // offline play. Registered after the first frame, when the files are in the browser's cache, so
  // that it takes them from there instead of the network that the game's first load is using.
  function keepForOffline() {
    if (!window.latchkeyFiles || !navigator.serviceWorker) return;
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("latchkey: the page cannot be kept for offline play", error);
    });
  }

  // For the browser test: the answer to a scenario query line.
  Module.latchkeyQuery = function (line) {
    return Module.ccall("latchkey_web_query", "string", ["string"], [line]);
  };
})();
