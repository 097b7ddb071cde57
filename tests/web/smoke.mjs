// The web build in a real browser: Debian's Chromium, headless, driven through its DevTools protocol
// by puppeteer-core, on an emulated landscape phone with touch. The game is played by touches at the
// points the scenario runner's `tap PATH` would use, and checked through the page's query hook, which
// answers the scenario queries (`screen`, `label PATH`, `shell NAME`, `slot N`, ...). Besides the game
// itself: the sound woken by a first touch, the portrait overlay, the web app (installable, offline),
// the loading, a page idle when its picture stands still, and a browser without WebGL; the memory,
// the main thread's load and the load on a slow phone are printed as "benchmark:" lines.
//   node tests/web/smoke.mjs URL OUTPUT_FOLDER
// Prints one line per step, the timings, and "N passed, N failed" at the end; exits 1 on a failure.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

import { playScenario } from "./scenario.mjs";

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error("usage: node tests/web/smoke.mjs URL OUTPUT_FOLDER");
  process.exit(2);
}
// puppeteer-core is installed by tests/web_smoke.sh beside the build, not in the source tree.
const require = createRequire(path.join(process.env.LATCHKEY_NODE_MODULES || "node_modules", "x.js"));
const puppeteer = require("puppeteer-core");

const PHONE = { width: 844, height: 390 };
const PHONE_VIEWPORT = { ...PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const UPRIGHT_VIEWPORT = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false };
const PHONE_AGENT = "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36";
// A slow phone: a quarter of this machine's processor, 1.6 Mbit/s down, 150 ms to the server.
const SLOW_PHONE = { cpuRate: 4, network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 } };
const STAGE = { width: 800, height: 480 };
// The simulated ad's close button, SimulatedAdNetwork::closeButton(): a 60-pixel square 10 pixels in
// from the top right corner of the stage.
const AD_CLOSE = { x: STAGE.width - 40, y: 40 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

let passed = 0;
let failed = 0;
let quiet = false;  // while a scenario file plays, only its failures are printed
function check(what, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  if (!ok || !quiet) console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) throw new Error(`failed: ${what}`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const args = [
  "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync",
  // Nothing but the page's own server is looked up: a link the game opens gets a tab, not a request.
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
];
if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to start as root otherwise
fs.mkdirSync(outDir, { recursive: true });
const profile = fs.mkdtempSync(path.join(outDir, "profile-"));
const browser = await puppeteer.launch({ executablePath: findChromium(), args, userDataDir: profile });

let page;
let touch;
const problems = [];

// A page on the emulated phone, in `context` (the browser's own by default), its errors collected.
async function newPhonePage(context = browser) {
  const opened = await context.newPage();
  opened.on("pageerror", (error) => problems.push(error.message));
  opened.on("console", (message) => {
    if (message.type() === "error" || message.text().startsWith("latchkey:")) console.log("  page:", message.text());
  });
  await opened.emulate({ viewport: PHONE_VIEWPORT, userAgent: PHONE_AGENT });
  // The main thread's long tasks (over 50 ms), for the benchmark lines.
  await opened.evaluateOnNewDocument(() => {
    window.latchkeyLongTasks = [];
    if (!window.PerformanceObserver || !PerformanceObserver.supportedEntryTypes?.includes("longtask")) return;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.latchkeyLongTasks.push({ at: entry.startTime, ms: entry.duration });
    }).observe({ type: "longtask", buffered: true });
  });
  return opened;
}

async function openPage() {
  page = await newPhonePage();
  touch = await page.createCDPSession();
  await touch.send("Performance.enable");
}

async function query(line) {
  return page.evaluate((q) => Module.latchkeyQuery(q), line);
}

// How long a step may take at most: the game runs on the browser's clock, so a step takes a few
// frames or an animation's length, and far more on a machine that is busy with other work.
const STEP_MS = 15000;

// Waits until the query gives the answer.
async function expectQuery(line, want, timeoutMs = STEP_MS, where = "") {
  const deadline = Date.now() + timeoutMs;
  let got;
  for (;;) {
    got = await query(line);
    if (got === want || Date.now() > deadline) break;
    await sleep(50);
  }
  check(`${where ? where + ": " : ""}${line} = ${want}`, got === want, got === want ? "" : `found ${got}`);
}

function toPage(stagePoint) {
  return { x: (stagePoint.x * PHONE.width) / STAGE.width, y: (stagePoint.y * PHONE.height) / STAGE.height };
}

async function stageCentre(clipPath) {
  const answer = await query(`centre ${clipPath}`);
  const [x, y] = answer.split(" ").map(Number);
  if (!Number.isFinite(x) || !Number.isFinite(y)) throw new Error(`cannot touch ${clipPath}: ${answer}`);
  return { x, y };
}

async function touchEvent(type, point, session = touch) {
  const touchPoints = point ? [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [];
  await session.send("Input.dispatchTouchEvent", { type, touchPoints });
}

// puppeteer's page.evaluate runs as a user gesture, which would let the page start its sound by
// itself: where that matters the page is read through the protocol without one.
async function evaluateWithoutGesture(session, expression) {
  const { result, exceptionDetails } = await session.send("Runtime.evaluate",
    { expression, returnByValue: true, userGesture: false, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

async function waitWithoutGesture(session, expression, timeoutMs = STEP_MS) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await evaluateWithoutGesture(session, expression);
    if (value || Date.now() > deadline) return value;
    await sleep(50);
  }
}

const FRAME_MS = 1000 / 30;

// A finger put down, slid in `steps` moves a frame apart to `to` (a tap when it stays put), held
// there for `restMs` and lifted.
async function gesture(fromStage, toStage = fromStage, steps = 3, restMs = FRAME_MS) {
  const from = toPage(fromStage);
  const to = toPage(toStage);
  await touchEvent("touchStart", from);
  for (let i = 1; i <= steps; i++) {
    await sleep(FRAME_MS);
    await touchEvent("touchMove", { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
  }
  await sleep(restMs);
  await touchEvent("touchEnd", null);
}

// Two of the browser's frames, so that the game (which runs on them) has taken what came before: the
// scenario's steps follow each other with no wait. Only there, since a hidden page gets no frames
// (a touch that opens a link in a tab in front of it would leave this waiting).
async function nextFrames() {
  await page.evaluate(() => new Promise((resolve) => {
    if (document.hidden) resolve();
    else requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
}

// An item dragged as the scenario runner's `drag` does: eight moves, four frames at rest.
async function dragClip(fromPath, toPath) {
  await gesture(await stageCentre(fromPath), await stageCentre(toPath), 8, 4 * FRAME_MS);
}

async function tap(clipPath) {
  await gesture(await stageCentre(clipPath));
}

async function waitForGame(on = page, timeoutMs = 60000) {
  await on.waitForFunction(() => window.Module && (Module.latchkeyRunning || Module.latchkeyError), { timeout: timeoutMs });
  const error = await on.evaluate(() => Module.latchkeyError || "");
  check("the game starts", !error, error);
}

// Until the game's first frame is on the screen, which takes the loading screen away.
async function waitForFirstFrame(on = page, timeoutMs = 60000) {
  await on.waitForFunction(() => window.Module && (Module.latchkeyFirstFrameAt || Module.latchkeyError), { timeout: timeoutMs });
  const error = await on.evaluate(() => Module.latchkeyError || "");
  if (error) check("the game starts", false, error);
}

// Until the service worker has kept the page's files and answers the page's requests.
async function waitForServiceWorker(on = page) {
  await on.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, { timeout: 60000 });
}

// From the loader through the play page, the instructions and the level select to level 1's start
// page, all by touch; the loader's interstitial is closed by its X. `onPlayPage` and `onInstructions`
// run on those pages, and `onTransition` while the transition to the level plays.
async function toLevelOneStartPage(onInstructions = async () => {}, onTransition = async () => {},
                                   onPlayPage = async () => {}) {
  await expectQuery("screen", "a2");
  if ((await query("ad")) === "interstitial") await gesture(AD_CLOSE);
  await expectQuery("ad", "none");
  await onPlayPage();
  await tap("play_btn");
  await expectQuery("screen", "a3");
  await onInstructions();
  await tap("next_btns");
  await expectQuery("screen", "a4");
  await tap("L1");
  await expectQuery("screen", "a5");
  await onTransition();
  await expectQuery("label @level", "PLAYPAGE");
  // The transition over the level has played and gone: until then it takes the touches.
  await expectQuery("locked", "no");
  await expectQuery("label Loadpan_mc", "a1");
}

// On a page just started with level 1's slot saved: from the loader to level 1's start page, where
// Load is offered, and Load, which brings back the room and the two items the short play took.
async function loadTheSave(screenshot) {
  await expectQuery("slot 1", "saved");
  await toLevelOneStartPage();
  await expectQuery("frame @level/LOADBTN", "2");
  await tap("@level/LOADBTN");
  await expectQuery("label @level", "a1");
  await expectQuery("taken 4", "1");
  await expectQuery("taken 3", "1");
  await page.screenshot({ path: path.join(outDir, screenshot) });
}

// Level 1 played by touch from the play page to its result page, on a fresh page: the headless
// runner's walkthrough from its first touch on the play page up to its Next level, each tap and drag a
// finger at the stage point the runner uses, mapped onto the viewport, each expect read through the
// page's query hook. The loader's interstitial is closed by its X, as the file's "ads close" does.
async function playWalkthrough() {
  await page.reload({ waitUntil: "load" });
  await waitForGame();
  await expectQuery("screen", "a2");
  if ((await query("ad")) === "interstitial") await gesture(AD_CLOSE);
  await expectQuery("ad", "none");
  const walkthrough = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "scenarios", "level1", "walkthrough.scn");
  const before = passed;
  const started = Date.now();
  quiet = true;
  const lines = await playScenario(walkthrough, {
    query,
    expectQuery: (line, want, where) => expectQuery(line, want, STEP_MS, path.basename(where)),
    tapClip: async (clip) => { await tap(clip); await nextFrames(); },
    tapPoint: async (point) => { await gesture(point); await nextFrames(); },
    drag: async (from, to) => { await dragClip(from, to); await nextFrames(); },
    closeAd: async () => { await gesture(AD_CLOSE); await nextFrames(); },
    sleep,
  }, { from: "tap play_btn", to: "tap @level/NextLevel" });
  quiet = false;
  const held = passed - before;
  await expectQuery("screen", "a5");
  await expectQuery("level-object", "Level1");
  await expectQuery("label @level", "FinalPage");
  await expectQuery("shown @level/NextLevel", "yes");
  check(`level 1 played from the play page to its result page by touch (${lines} lines, ${held} expects held, ` +
        `${Math.round((Date.now() - started) / 1000)} s)`, true);
  await page.screenshot({ path: path.join(outDir, "result-page.png") });
}

// --- sound: SDL's Web Audio context of a page that has only been touched runs after the first touch.
// The page is read without a user gesture, so that nothing but the touch can let its sound start, in
// a browser context of its own (its own storage).
async function soundWakesOnFirstTouch() {
  const context = await browser.createBrowserContext();
  try {
    const phone = await newPhonePage(context);
    const session = await phone.createCDPSession();
    await phone.goto(url, { waitUntil: "load" });
    await waitWithoutGesture(session, "!!(window.Module && (Module.latchkeyFirstFrameAt || Module.latchkeyError))", 60000);
    const error = await evaluateWithoutGesture(session, "window.Module && Module.latchkeyError || ''");
    check("the game starts without a user gesture", !error, error);
    const state = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')";
    const before = await evaluateWithoutGesture(session, state);
    const activated = await evaluateWithoutGesture(session, "navigator.userActivation.hasBeenActive");
    check("untouched, the page's sound waits", before === "suspended" && activated === false,
          `${before}, user activation ${activated}`);
    // On the loader, where a touch does nothing else.
    await touchEvent("touchStart", toPage({ x: 400, y: 240 }), session);
    await sleep(FRAME_MS);
    await touchEvent("touchEnd", null, session);
    const running = await waitWithoutGesture(session, `${state} === "running"`);
    check("after the first touch the sound runs", running, await evaluateWithoutGesture(session, state));
    const fullScreen = await evaluateWithoutGesture(session, "document.fullscreenElement !== null");
    console.log(`  the first tap asked for full screen: ${fullScreen ? "granted" : "refused"}`);
  } finally {
    await context.close();
  }
}

// The game's counters, read together: animation frames run, frame ticks, pictures presented.
async function counters(on = page) {
  return on.evaluate(() => ({ frames: Number(Module.latchkeyQuery("frames")), ticks: Number(Module.latchkeyQuery("ticks")),
                              presents: Number(Module.latchkeyQuery("presents")) }));
}

// Waits until the game has run `ticks` frame ticks past `from` (its clock runs on the browser's).
async function waitForTicks(from, ticks) {
  await page.waitForFunction((until) => Number(Module.latchkeyQuery("ticks")) >= until, { timeout: 60000, polling: 250 },
                             from.ticks + ticks);
  return counters();
}

// The main thread's busy share (its tasks' time, and the script's part of it) over `ticks` of the
// game's frame ticks, and what was presented meanwhile: a benchmark line, and the counts.
async function mainThreadLoad(what, ticks = 90) {
  const metrics = async () => Object.fromEntries((await touch.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await counters();
  const m0 = await metrics();
  const after = await waitForTicks(before, ticks);
  const m1 = await metrics();
  const wall = m1.Timestamp - m0.Timestamp;
  const share = (name) => ((100 * (m1[name] - m0[name])) / wall).toFixed(1);
  const counted = { ticks: after.ticks - before.ticks, frames: after.frames - before.frames, presents: after.presents - before.presents };
  console.log(`benchmark: main thread on ${what}: busy ${share("TaskDuration")} % (script ${share("ScriptDuration")} %) ` +
              `over ${wall.toFixed(1)} s; ${counted.presents} pictures presented in ${counted.ticks} ticks, ${counted.frames} frames`);
  return counted;
}

// Until the game has gone `ticks` frame ticks without presenting a picture (polled: a screen whose
// picture changes now and then gets there between its changes); false when it never did.
async function quietFor(ticks, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let since = await counters();
  for (;;) {
    const now = await counters();
    if (now.presents !== since.presents) since = now;
    else if (now.ticks - since.ticks >= ticks) return true;
    if (Date.now() > deadline) return false;
    await sleep(20);
  }
}

// The longest main-thread task up to the game's first frame.
async function longestStartTask(on) {
  const tasks = await on.evaluate(() => (window.latchkeyLongTasks || []).filter((t) => t.at < Module.latchkeyFirstFrameAt));
  const longest = tasks.reduce((most, t) => Math.max(most, t.ms), 0);
  return `longest task ${Math.round(longest)} ms (${tasks.length} over 50 ms)`;
}

// When, after the navigation, the page's files were all in, the WebAssembly compiled, the program's
// main started and the game's first frame was on the screen.
async function loadTimes(on) {
  const t = await on.evaluate(() => [Module.latchkeyBytesAt, Module.latchkeyCompiledAt, Module.latchkeyMainAt,
                                     Module.latchkeyFirstFrameAt]);
  const s = t.map((ms) => `${(ms / 1000).toFixed(2)} s`);
  return `files in ${s[0]}, compiled ${s[1]}, main ${s[2]}, first frame ${s[3]}; ${await longestStartTask(on)}`;
}

// --- no WebGL: in a browser that has none (no GPU, or WebGL refused), SDL's software renderer draws
// the game into a 2D canvas; it comes up, reaches the play page and takes a tap.
async function playsWithoutWebGL() {
  const profileWithout = fs.mkdtempSync(path.join(outDir, "profile-"));
  const without = await puppeteer.launch({ executablePath: findChromium(), args: [...args, "--disable-webgl", "--disable-3d-apis"],
                                           userDataDir: profileWithout });
  const kept = { page, touch };
  try {
    page = await newPhonePage(without);
    touch = await page.createCDPSession();
    await page.goto(url, { waitUntil: "load" });
    const webgl = await page.evaluate(() => document.createElement("canvas").getContext("webgl") !== null);
    check("this browser has no WebGL", webgl === false);
    await waitForGame();
    await expectQuery("drawing", "software");
    await expectQuery("screen", "a2");
    if ((await query("ad")) === "interstitial") await gesture(AD_CLOSE);
    await expectQuery("ad", "none");
    await nextFrames();
    const colours = await page.evaluate(() => {
      const canvas = Module.canvas;
      const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return seen.size;
    });
    check("without WebGL the play page is drawn into a 2D canvas", colours > 8, `${colours} colours`);
    await page.screenshot({ path: path.join(outDir, "no-webgl.png") });
    await tap("play_btn");
    await expectQuery("screen", "a3");
    check("without WebGL a tap plays", true);
  } finally {
    ({ page, touch } = kept);
    await without.close();
    fs.rmSync(profileWithout, { recursive: true, force: true });
  }
}

// The page's load on a slow phone, first in a fresh browser context (nothing cached), then reloaded
// once its service worker keeps the files: printed, not checked (times belong to benchmarks).
async function slowPhoneLoad() {
  const context = await browser.createBrowserContext();
  try {
    const phone = await newPhonePage(context);
    const session = await phone.createCDPSession();
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", SLOW_PHONE.network);
    await session.send("Emulation.setCPUThrottlingRate", { rate: SLOW_PHONE.cpuRate });
    const line = async (what) => console.log(`benchmark: slow phone (CPU x${SLOW_PHONE.cpuRate}, 1.6 Mbit/s, 150 ms), ` +
                                             `${what}: ${await loadTimes(phone)}`);
    await phone.goto(url, { waitUntil: "load", timeout: 180000 });
    await waitForFirstFrame(phone, 180000);
    await line("cold");
    await waitForServiceWorker(phone);
    await phone.reload({ waitUntil: "load", timeout: 180000 });
    await waitForFirstFrame(phone, 180000);
    await line("warm");
  } finally {
    await context.close();
  }
}

// The memory the game's WebAssembly has grown to, and the page's JavaScript heap.
async function printMemory(when) {
  const wasm = await page.evaluate(() => HEAP8.buffer.byteLength);
  const { usedSize } = await touch.send("Runtime.getHeapUsage");
  console.log(`benchmark: memory ${when}: WebAssembly ${(wasm / 1048576).toFixed(1)} MiB, ` +
              `JavaScript heap ${(usedSize / 1048576).toFixed(1)} MiB`);
}

// Offline, for the page and for its service worker (which fetches on its behalf). The worker's
// emulation lasts as long as the session that set it, kept until the network comes back.
let workerSession = null;
async function setOffline(offline) {
  await page.setOfflineMode(offline);
  if (offline) {
    // A worker left idle is stopped: a request through it starts it again.
    await page.evaluate(() => fetch("manifest.webmanifest").then((response) => response.ok));
    const worker = await browser.waitForTarget((t) => t.type() === "service_worker" && t.url().startsWith(url),
                                               { timeout: STEP_MS });
    workerSession = await worker.createCDPSession();
    await workerSession.send("Network.enable");
    await workerSession.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  } else if (workerSession) {
    await workerSession.detach();
    workerSession = null;
  }
}

let exitCode = 0;
try {
  await soundWakesOnFirstTouch();
  await playsWithoutWebGL();

  // --- the first visit: the loader, and how long after the files' arrival it shows (reported, not
  // checked: times belong to benchmarks)
  await openPage();
  const navigationStart = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await waitForGame();
  await waitForFirstFrame();
  console.log(`benchmark: first visit: ${await loadTimes(page)} (wall ${Date.now() - navigationStart} ms)`);
  const loading = await page.evaluate(() => {
    const files = Object.values(window.latchkeyFiles);
    const sent = performance.getEntriesByType("resource").filter((e) => files.some((f) => e.name.endsWith("/" + f.url)));
    return { bytes: files.reduce((sum, f) => sum + f.bytes, 0), counted: Module.latchkeyLoadedBytes,
             gone: document.getElementById("loading").hidden, files: files.length,
             gzipped: sent.filter((e) => e.encodedBodySize > 0 && e.encodedBodySize < e.decodedBodySize).length };
  });
  check("one bar counted every byte of the game's files", loading.counted === loading.bytes, JSON.stringify(loading));
  check("the loading screen goes with the game's first frame", loading.gone === true);
  check("the game's files came gzipped", loading.gzipped === loading.files, JSON.stringify(loading));
  await expectQuery("screen", "a1");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
  check("the stage fills the viewport exactly", canvas.left === 0 && canvas.top === 0 &&
        canvas.width === PHONE.width && canvas.height === PHONE.height, JSON.stringify(canvas));
  check("the canvas is drawn at the screen's pixels", canvas.pixels[0] === PHONE.width * 2 &&
        canvas.pixels[1] === PHONE.height * 2, JSON.stringify(canvas.pixels));
  await page.screenshot({ path: path.join(outDir, "loader.png") });
  await expectQuery("slot 1", "empty");

  // --- the screens, and a link opened in a new tab
  await toLevelOneStartPage(async () => {
    const opened = browser.waitForTarget((t) => t.url().includes("privacy"), { timeout: STEP_MS });
    await tap("PrivacyClip");
    const tab = await opened;
    check("the privacy link opens in a new tab", tab.url().startsWith("https://"), tab.url());
    await expectQuery("urls", "1");
    await (await tab.page())?.close();
    await page.bringToFront();
  }, async () => {
    // A touch while the transition keeps the input locked is answered by a passing ring there.
    const touches = () => page.evaluate(() => Module.latchkeyBusyTouches || 0);
    check("no busy sign before", (await touches()) === 0);
    await sleep(400);
    await expectQuery("locked", "yes");
    await gesture({ x: 400, y: 30 });
    await nextFrames();
    await page.screenshot({ path: path.join(outDir, "busy.png") });
    const ring = await page.evaluate(() => document.getElementById("busy").className);
    check("a touch dropped by the busy game gets a busy sign", (await touches()) === 1 && ring === "on",
          `${ring}, ${await touches()} signs`);
  }, async () => {
    // The play page stands still but for its title's glint, a few frames in every two seconds: only
    // those are presented, not every tick, and between them nothing is.
    const load = await mainThreadLoad("the play page");
    check("the play page presents only the frames its picture changes in", load.presents * 2 <= load.ticks, JSON.stringify(load));
    check("the play page, idle, presents no picture for a second (30 ticks)", await quietFor(30));
  });
  await expectQuery("frame @level/LOADBTN", "1");

  // --- a room; a pick-up by a touch; an item dragged by a finger's slide
  await tap("@level/Play_level");
  await expectQuery("label @level", "a1");
  await page.screenshot({ path: path.join(outDir, "room.png") });
  await mainThreadLoad("a room");
  // A mouse on the page gets the desktop's pointer looks: the hand over an arrow.
  const arrow = toPage(await stageCentre("@level/RightBtn"));
  await page.mouse.move(arrow.x, arrow.y);
  await nextFrames();
  const cursor = await page.evaluate(() => document.getElementById("canvas").style.cursor);
  check("the mouse over an arrow shows the hand", cursor === "pointer", cursor);
  await tap("@level/Clip1/obj4_0");
  await expectQuery("taken 4", "1");
  await expectQuery("panel", "4");
  await tap("@level/RightBtn");
  await expectQuery("shown @level/Clip2/obj3_0", "yes");
  await tap("@level/Clip2/obj3_0");
  await expectQuery("taken 3", "1");
  await tap("@level/LeftBtn");
  await expectQuery("shown @level/Clip1/m2", "yes");
  await tap("@level/Clip1/m2");
  await expectQuery("label @level/Clip1/m2/m2_1", "a1");
  // The trowel's icon may still be on its way into the panel.
  await expectQuery("shown @panel/md3", "yes");
  await dragClip("@panel/md3", "@level/Clip1/m2/m2_1/hitMc");
  await expectQuery("label @level/Clip1/m2/m2_1", "a3");
  await expectQuery("shown @level/Clip1/m2/m2_1/obj11_1", "yes");
  await page.screenshot({ path: path.join(outDir, "closeup.png") });
  await tap("@level/DownBtn");
  await expectQuery("label @level", "a1");

  // --- the network lost and found: the level pauses behind its dialog and goes on
  await page.setOfflineMode(true);
  await expectQuery("shown @level/popUp", "yes");
  await page.setOfflineMode(false);
  await expectQuery("shown @level/popUp", "no");

  // --- held upright: the stage stays stretched over the viewport, an overlay asks for the phone to be
  // turned, and the game waits behind it as on a lost focus; turned back, it goes on
  await page.setViewport(UPRIGHT_VIEWPORT);
  await expectQuery("shell GAME_DEACTIVE", "yes");
  const frozenClock = await query("level TIMECNT");
  const upright = await page.evaluate(() => {
    const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.width, r.height]; };
    return { overlay: getComputedStyle(document.getElementById("turn")).display, overlayBox: box("turn"), canvas: box("canvas") };
  });
  check("held upright, an overlay asks to turn the phone", upright.overlay === "flex" &&
        upright.overlayBox.join() === "390,844", JSON.stringify(upright));
  check("the stage stays stretched over the upright viewport", upright.canvas.join() === "390,844", JSON.stringify(upright));
  await page.screenshot({ path: path.join(outDir, "portrait.png") });
  const framesUpright = (await counters()).frames;
  await sleep(1500);  // the level's clock counts seconds: it would have moved by now
  check("the level's clock stands while the phone is upright", (await query("level TIMECNT")) === frozenClock);
  const framesLater = (await counters()).frames;
  check("no frame runs while the phone is upright", framesLater === framesUpright, `${framesLater - framesUpright} frames`);
  await page.setViewport(PHONE_VIEWPORT);
  await expectQuery("shell GAME_DEACTIVE", "no");
  const overlay = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
  check("turned back, the overlay goes", overlay === "none", overlay);
  await page.waitForFunction((before) => Module.latchkeyQuery("level TIMECNT") !== before, { timeout: STEP_MS }, frozenClock);
  check("turned back, the level's clock goes on", true);

  // --- the web app: installable, its files kept by the service worker
  await waitForServiceWorker();
  const { installabilityErrors } = await touch.send("Page.getInstallabilityErrors");
  check("the page can be installed as an app", installabilityErrors.length === 0, JSON.stringify(installabilityErrors));

  // --- the page hidden (another tab in front) and shown: the focus loss saves, the save is written
  // to the browser's storage
  const syncsBefore = await page.evaluate(() => Module.latchkeySyncs || 0);
  const other = await browser.newPage();
  await other.bringToFront();
  await expectQuery("shell GAME_DEACTIVE", "yes");
  await expectQuery("slot 1", "saved");
  await page.waitForFunction((n) => (Module.latchkeySyncs || 0) > n, { timeout: STEP_MS }, syncsBefore);
  check("the save is written to IndexedDB", true);
  await page.bringToFront();
  await other.close();
  await expectQuery("shell GAME_DEACTIVE", "no");

  // --- the browser's back is the back key: in play it brings the exit dialog (behind an interstitial
  // when one is ready); the page stays. Yes on the dialog ends the game.
  await page.evaluate(() => history.back());
  await expectQuery("shell BackPressed", "yes");
  await page.waitForFunction(() => Module.latchkeyQuery("ad") === "interstitial" ||
                             Module.latchkeyQuery("shown ext_level/exYes") === "yes", { timeout: STEP_MS });
  if ((await query("ad")) === "interstitial") await gesture(AD_CLOSE);
  await expectQuery("ad", "none");
  await expectQuery("shown ext_level/exYes", "yes");
  check("the page stays after the back key", page.url().startsWith(url.replace(/\/$/, "")), page.url());
  await tap("ext_level/exYes");
  await page.waitForFunction(() => Module.latchkeyEnded === true, { timeout: STEP_MS });
  check("yes on the exit dialog ends the game", true);

  // --- reloaded: the slot comes back from the browser's storage and Load is offered
  await page.reload({ waitUntil: "load" });
  await waitForGame();
  await loadTheSave("room-loaded.png");

  // --- reloaded offline: the service worker gives the page, which plays and Loads the save
  await setOffline(true);
  await page.reload({ waitUntil: "load" });
  await waitForGame();
  // The worker keeps no copy of itself: asked for it, it has only the network, which is gone.
  const reached = await page.evaluate(() => fetch("sw.js", { cache: "no-store" }).then(() => true, () => false));
  check("offline, the page's files come from the service worker alone", reached === false);
  await loadTheSave("offline-loaded.png");
  await setOffline(false);
  await printMemory("after the short play");

  // --- level 1 played to its result page by touch, by the headless runner's own walkthrough (about
  // two minutes; left out with LATCHKEY_WEB_WALKTHROUGH=0)
  if (process.env.LATCHKEY_WEB_WALKTHROUGH !== "0") {
    await playWalkthrough();
    await printMemory("after level 1 played through");
  }

  await slowPhoneLoad();

  check("no script errors on the page", problems.length === 0, problems.join("; "));
} catch (error) {
  if (!String(error.message).startsWith("failed: ")) {
    failed++;
    console.log(`FAIL ${error.message}`);
  }
  if (page) await page.screenshot({ path: path.join(outDir, "failure.png") }).catch(() => {});
  exitCode = 1;
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`web smoke: ${passed} passed, ${failed} failed`);
process.exit(exitCode || (failed ? 1 : 0));
