// The page's loader, written into index.html by web/make_site.py with `latchkeyFiles` before it: the
// game's three files (its script, its WebAssembly and its data package, each under a name that carries
// its version) fetched at once, with one bar over all their bytes. The WebAssembly is compiled while
// it streams in, the data package is handed to the game's script when that runs (so it does not fetch
// it again), and the script runs once it and the data are in. From there "Starting…" stays until the
// game's first frame (web/host.js takes it away), so the page never goes black between the two.
(function () {
  var files = window.latchkeyFiles;
  if (!files) return;  // the page as emscripten links it (build-web/game/linked): its own script tag loads it
  var fill = document.getElementById("load-fill");
  var note = document.getElementById("note");
  var total = 0;
  var received = {};
  Object.keys(files).forEach(function (key) {
    total += files[key].bytes;
    received[key] = 0;
  });
  var failed = false;

  function show() {
    var got = 0;
    Object.keys(received).forEach(function (key) { got += received[key]; });
    var share = Math.min(1, got / total);
    fill.style.width = (share * 100).toFixed(1) + "%";
    if (!failed) note.textContent = share < 1 ? "Loading… " + Math.floor(share * 100) + " %" : "Starting…";
    Module.latchkeyLoadedBytes = got;
    if (got === total && !Module.latchkeyBytesAt) Module.latchkeyBytesAt = performance.now();
  }

  function fail(error) {
    if (failed) return;
    failed = true;
    var message = "the game's files could not be loaded (" + (error && error.message || error) + ")";
    Module.latchkeyError = message;
    document.getElementById("loading").className = "message";
    note.textContent = "The game could not start: " + message + ". Reload the page to try again.";
  }

  // A response's body read as it arrives, its bytes counted into the bar; resolves to them.
  function count(key, response) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (bytes) {
        received[key] = bytes.byteLength;
        show();
        return bytes;
      });
    }
    var reader = response.body.getReader();
    var parts = [];
    function next() {
      return reader.read().then(function (part) {
        if (part.done) return new Blob(parts).arrayBuffer();
        parts.push(part.value);
        received[key] += part.value.byteLength;
        show();
        return next();
      });
    }
    return next();
  }

  function fetchCounted(key) {
    return fetch(files[key].url).then(function (response) {
      if (!response.ok) throw new Error(files[key].url + ": " + response.status);
      return count(key, response);
    });
  }

  // The WebAssembly is compiled from the fetch's own response (a copy of it is counted), which lets
  // the browser keep the compiled code with the cached file and take it from there next time.
  var compiled = fetch(files.wasm.url).then(function (response) {
    if (!response.ok) throw new Error(files.wasm.url + ": " + response.status);
    count("wasm", response.clone());
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }).then(function (module) {
    Module.latchkeyCompiledAt = performance.now();
    return module;
  });
  compiled.catch(fail);
  Module.instantiateWasm = function (imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(fail);
    return {};
  };

  var data = null;
  Module.getPreloadedPackage = function () { return data; };
  Module.locateFile = function (name, prefix) {
    var key = name.split(".").pop();
    return files[key] ? files[key].url : prefix + name;
  };

  var script = fetchCounted("js");
  var dataBytes = fetchCounted("data");
  show();
  Promise.all([script, dataBytes]).then(function (parts) {
    data = parts[1];
    Module.latchkeyFilesAt = performance.now();
    var element = document.createElement("script");
    element.src = URL.createObjectURL(new Blob([parts[0]], { type: "text/javascript" }));
    element.onerror = function () { fail("the game's script did not run"); };
    document.body.appendChild(element);
  }).catch(fail);
})();
