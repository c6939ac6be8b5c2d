// The browser test: the built page (build-web/) served on this machine and opened in headless
// Chromium as a phone held sideways (2340 x 1080, touch). It waits for the first frame, finds the
// rotate hint shown only while the phone is held upright, changes a setting in the main menu with
// a tap, taps through the menus to the pickup course, drives with one finger turning the
// on-screen wheel while another holds the gas, checks through the page that the pickup moved and
// steered, reloads the page and finds the setting kept. In the free-mode yard it starts the
// truck's engine, then lifts a crate with the truck crane by touch alone (engine, crane power,
// jacks, hook out, rope down, tie, rope up, boom up, slew) and checks through the page that the
// crate rose and swung round. Last it raises the graphics to the top level, as on a phone whose
// WebGL offers 8 anti-aliasing samples, and checks that the yard is drawn with no more than the
// browser's 4. It leaves screenshots, the figures it measured (bench.json) and what the page
// logged (console.txt) in OUT_DIR.
//
// Usage: node web/page_test.mjs BUILD_WEB_DIR OUT_DIR
// Exit 0 passed, 1 failed (one line saying what), 3 no browser to run it in.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const [root, outDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!root || !outDir) {
  console.error('usage: node web/page_test.mjs BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}
const browserPath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => {
  try { return statSync(p).isFile(); } catch { return false; }
});
if (!browserPath) {
  console.log('page test: skipped, no Chromium installed (tools/install-deps-web.sh installs it)');
  process.exit(3);
}
mkdirSync(outDir, { recursive: true });

const viewport = { width: 2340, height: 1080 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failed = false;
function check(ok, what) {
  console.log(`page test: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
  return ok;
}

// The page's own files, from the build folder only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const path = normalize(join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  const file = path === root + sep ? join(root, 'index.html') : path;
  if (!file.startsWith(root + sep)) { res.writeHead(403).end(); return; }
  try {
    const body = readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' }).end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const pageUrl = `http://127.0.0.1:${server.address().port}/index.html`;

// Chromium spoken to over the DevTools protocol on a pipe: commands on fd 3, answers on fd 4.
const profile = mkdtempSync(join(tmpdir(), 'liftyard-page-'));
const browser = spawn(browserPath, [
  '--headless', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--mute-audio',
  `--window-size=${viewport.width},${viewport.height}`, 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => {
  // Its complaints about a missing desktop bus are noise on a server.
  const lines = String(d).split('\n').filter((l) => l && !l.includes('dbus'));
  if (lines.length) browserLog = (browserLog + lines.join('\n') + '\n').slice(-4000);
});
let nextId = 1;
const pending = new Map();
const listeners = [];
let buffer = '';
browser.stdio[4].on('data', (chunk) => {
  buffer += chunk;
  let end;
  while ((end = buffer.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { ok, fail } = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) fail(new Error(`${message.error.message} ${message.error.data || ''}`));
      else ok(message.result);
    } else if (message.method) {
      for (const l of listeners) l(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((ok, fail) => pending.set(id, { ok, fail }));
}

const consoleLines = [];
let session;
const page = (method, params) => send(method, params, session);
async function evaluate(expression) {
  const r = await page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text} ${r.exceptionDetails.exception?.description || ''}`);
  return r.result.value;
}
const ask = async (fn, arg) =>
  JSON.parse(await evaluate(`Module.ccall(${JSON.stringify(fn)}, 'string', ['string'], [${JSON.stringify(arg)}])`));
const watch = (expression) => ask('liftyard_watch', expression);
async function until(what, test, seconds) {
  const stop = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > stop) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}
// The page notes its first frame (web/shell.html); only then is the game there to ask.
const firstFrame = () => evaluate("typeof Module === 'object' && Module.firstFrameMs || 0");
const framesNow = () => evaluate('Module._liftyard_frames()');
async function waitFrames(n) {
  const start = await framesNow();
  // Software WebGL on a busy machine may take most of a second a frame.
  await until(`${n} frames`, async () => (await framesNow()) >= start + n, 10 + n * 2);
}

// A UI object's middle in the page's CSS pixels (the game answers in canvas pixels from the
// bottom left).
async function place(path) {
  const at = await ask('liftyard_screen', path);
  if (at.error) throw new Error(`no place for ${path}: ${at.error}`);
  const [w, h, left, top, cssW, cssH] = await evaluate(
    '(() => { const c = Module.canvas, r = c.getBoundingClientRect(); return [c.width, c.height, r.left, r.top, r.width, r.height]; })()');
  return { x: left + (at[0] * cssW) / w, y: top + ((h - at[1]) * cssH) / h, width: (at[2] * cssW) / w };
}
const fingers = new Map();
async function touch(type) {
  const touchPoints = [...fingers].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 8, radiusY: 8, force: 1 }));
  await page('Input.dispatchTouchEvent', { type, touchPoints });
}
async function fingerDown(id, p) { fingers.set(id, p); await touch('touchStart'); }
async function fingerMove(id, p) { fingers.set(id, p); await touch('touchMove'); }
async function fingerUp(id) { fingers.delete(id); await touch('touchEnd'); }
async function tap(path) {
  const p = await place(path);
  await fingerDown(1, p);
  await waitFrames(3);
  await fingerUp(1);
  await waitFrames(3);
}
// Holds a button down with one finger until `done` answers true (or the time runs out), then lets go.
async function holdUntil(path, what, done, seconds) {
  await fingerDown(1, await place(path));
  try {
    await until(what, done, seconds);
  } finally {
    await fingerUp(1);
    await waitFrames(2);
  }
}
const position = async (path) => (await watch(path))[0];
// Milliseconds a frame over five seconds.
async function frameTime() {
  const t0 = await evaluate('performance.now()');
  const f0 = await framesNow();
  await sleep(5000);
  return +(((await evaluate('performance.now()')) - t0) / Math.max(1, (await framesNow()) - f0)).toFixed(1);
}
async function screenshot(name) {
  const shot = await page('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(outDir, `${name}.png`), Buffer.from(shot.data, 'base64'));
  return shot.data;
}
// The mean brightness (0 to 255) of a part of a screenshot, given in fractions of the page:
// the page itself decodes the picture.
const brightness = (png, [x0, y0, x1, y1]) => evaluate(`new Promise((done) => {
  const picture = new Image();
  picture.onload = () => {
    const c = document.createElement('canvas');
    c.width = picture.width;
    c.height = picture.height;
    const g = c.getContext('2d');
    g.drawImage(picture, 0, 0);
    const w = Math.round((${x1} - ${x0}) * c.width), h = Math.round((${y1} - ${y0}) * c.height);
    const px = g.getImageData(Math.round(${x0} * c.width), Math.round(${y0} * c.height), w, h).data;
    let sum = 0;
    for (let i = 0; i < px.length; i += 4) sum += (px[i] + px[i + 1] + px[i + 2]) / 3;
    done(sum / (px.length / 4));
  };
  picture.src = 'data:image/png;base64,${png}';
})`);
// Ground and sky in the middle of the yard's view, clear of its buttons and panels.
const yardView = [0.4, 0.55, 0.6, 0.75];
async function openPage(reload) {
  if (reload) {
    // Until the new page replaces it, the old one still answers: it carries a mark.
    await evaluate('window.oldPage = true');
    await page('Page.reload', { ignoreCache: false });
    await until('the reloaded page', () => evaluate("typeof window.oldPage === 'undefined'"), 60);
  } else {
    await page('Page.navigate', { url: pageUrl });
  }
  return until('the first frame', firstFrame, 180);
}

const figures = {};
try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  ({ sessionId: session } = await send('Target.attachToTarget', { targetId, flatten: true }));
  listeners.push((m) => {
    if (m.method === 'Runtime.consoleAPICalled')
      consoleLines.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
    if (m.method === 'Runtime.exceptionThrown') consoleLines.push(`exception: ${m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text}`);
  });
  await page('Runtime.enable');
  await page('Page.enable');
  await page('Emulation.setDeviceMetricsOverride', {
    ...viewport, deviceScaleFactor: 1, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 },
  });
  await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // A phone whose WebGL offers 8 anti-aliasing samples, and a note of the samples every
  // multisampled buffer the game makes asks for.
  await page('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    const gl = WebGL2RenderingContext.prototype, getParameter = gl.getParameter, storage = gl.renderbufferStorageMultisample;
    window.samplesAsked = [];
    gl.getParameter = function (name) {
      const value = getParameter.call(this, name);
      return name === this.MAX_SAMPLES ? Math.max(8, value) : value;
    };
    gl.renderbufferStorageMultisample = function (target, samples, ...rest) {
      window.samplesAsked.push(samples);
      return storage.call(this, target, Math.min(samples, getParameter.call(this, this.MAX_SAMPLES)), ...rest);
    };
  })();` });

  figures.firstFrameMs = Math.round(await openPage(false));
  check(figures.firstFrameMs > 0, `first frame ${figures.firstFrameMs} ms after the page began loading`);
  const canvas = await evaluate('[Module.canvas.width, Module.canvas.height]');
  check(canvas[0] === viewport.width && canvas[1] === viewport.height, `the canvas fills the screen (${canvas.join(' x ')})`);
  check((await watch('Menu/Main/Play.active')) === true, 'the page opens in the main menu');
  check((await evaluate("getComputedStyle(document.getElementById('loading')).display")) === 'none',
    'the loading screen is gone once the game draws');
  await waitFrames(30);
  await screenshot('menu');

  // Held upright, the page asks for the phone to be turned; turned back, the game fills it again.
  const hint = "getComputedStyle(document.getElementById('rotate')).display";
  check((await evaluate(hint)) === 'none', 'no rotate hint in landscape');
  await page('Emulation.setDeviceMetricsOverride', {
    width: viewport.height, height: viewport.width, deviceScaleFactor: 1, mobile: true,
    screenOrientation: { type: 'portraitPrimary', angle: 0 },
  });
  await waitFrames(3);
  check((await evaluate(hint)) !== 'none', 'held upright, the page asks for the phone to be turned');
  await screenshot('portrait');
  await page('Emulation.setDeviceMetricsOverride', {
    ...viewport, deviceScaleFactor: 1, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 },
  });
  await waitFrames(3);
  check((await evaluate(hint)) === 'none', 'turned back, the rotate hint goes');
  const turned = await evaluate('[Module.canvas.width, Module.canvas.height]');
  check(turned[0] === viewport.width && turned[1] === viewport.height, `the canvas fills the screen again (${turned.join(' x ')})`);

  // A setting changed with a tap; a scene change stores it.
  const soundSwitch = 'Menu/Settings/Sound/Switch#Switch.isOn';
  const soundBefore = await watch(soundSwitch);
  await tap('Menu/Main/Settings');
  await sleep(1500);
  await tap('Menu/Settings/Sound/Switch');
  const soundAfter = await watch(soundSwitch);
  check(soundAfter === !soundBefore, `a tap on the sound switch turns it ${soundAfter ? 'on' : 'off'}`);
  figures.audioContext = await evaluate(
    "(() => { for (const id in (AL.contexts || {})) { const c = AL.contexts[id]; if (c && c.audioCtx) return c.audioCtx.state; } return 'none'; })()");
  check(figures.audioContext !== 'suspended', `sound after the first touch: ${figures.audioContext}`);
  await tap('Menu/Settings/Back');
  await sleep(1500);
  await tap('Menu/Main/Play');
  await sleep(1500);
  await tap('Menu/Play/Standard');
  await until('the machines screen', async () => (await watch('Selection/Car.active')) === true, 30);
  await waitFrames(5);
  await tap('Selection/Car');
  await until('the pickup course', async () => (await watch('Pickup.active')) === true, 60);
  await waitFrames(10);

  // Frame times in the browser's software WebGL.
  figures.courseFrameMs = await frameTime();
  console.log(`page test: the pickup course runs at ${figures.courseFrameMs} ms a frame`);

  // One finger on the gas, another turning the wheel a quarter turn clockwise from its top.
  const start = (await watch('Pickup'))[0];
  const gas = await place('DrivingKit/Accel');
  const wheel = await place('DrivingKit/Wheel');
  const rim = wheel.width * 0.44;
  const onRim = (deg) => ({ x: wheel.x + Math.sin((deg * Math.PI) / 180) * rim, y: wheel.y - Math.cos((deg * Math.PI) / 180) * rim });
  await fingerDown(2, gas);
  await fingerDown(1, onRim(0));
  await waitFrames(2);
  for (let deg = 6; deg <= 90; deg += 6) {
    await fingerMove(1, onRim(deg));
    await waitFrames(1);
  }
  const angle = await watch('Pickup#SteeringWheel.wheelAngle');
  check(Math.abs(angle - 90) < 8, `the wheel follows the finger a quarter turn (${angle.toFixed(1)} degrees)`);
  const travelled = async () => {
    const p = (await watch('Pickup'))[0];
    return Math.hypot(p[0] - start[0], p[2] - start[2]);
  };
  await until('the pickup on its way', async () => (await travelled()) > 6, 120);
  const steer = await watch('Pickup#NewCarController.m_SteerAngle');
  await screenshot('driving');
  const moved = (await watch('Pickup'))[0];
  check(true, `the gas held drives the pickup (${(await travelled()).toFixed(1)} m)`);
  check(moved[0] > start[0] + 0.3 && steer > 5, `the wheel steers it right (x ${(moved[0] - start[0]).toFixed(2)} m, steer ${steer.toFixed(1)} degrees)`);
  await fingerUp(1);
  await fingerUp(2);
  await waitFrames(40);
  check(Math.abs(await watch('Pickup#SteeringWheel.wheelAngle')) < 1, 'let go, the wheel springs back');

  // The setting is still there after a reload.
  figures.reloadFirstFrameMs = Math.round(await openPage(true));
  await waitFrames(10);
  check((await watch(soundSwitch)) === soundAfter, 'the sound setting is kept across a reload');

  // Free mode: the yard's frame time, and the truck's engine started from its button.
  await tap('Menu/Main/FreeMode');
  await until('the free-mode yard', async () => (await watch('Truck.active')) === true, 60);
  await waitFrames(10);
  figures.yardFrameMs = await frameTime();
  console.log(`page test: the free-mode yard runs at ${figures.yardFrameMs} ms a frame`);
  await tap('YardUi/Electrics/TruckEngine');
  await until('the engine', async () => (await watch('Truck#CarControllerTruck.keyHorn_Bool')) === true, 60);
  check(true, 'a tap on the engine button starts the truck');
  figures.yardViewBrightness = Math.round(await brightness(await screenshot('yard'), yardView));
  check(figures.yardViewBrightness > 40, `the yard is drawn (brightness ${figures.yardViewBrightness} of 255 in the view's middle)`);

  // The truck crane worked by touch: its engine, crane power, the four jacks down, the hook out and
  // down onto Crate A, the crate tied, hauled up, the boom raised and the turret slewed.
  const crane = 'CraneTruck/Carrier/TurretMount/Crane#CraneController.';
  const guideStep = () => watch('YardUi/Guide#GuidedLift.step');
  // One engine runs at a time: the truck's goes off first.
  await tap('YardUi/Electrics/TruckEngine');
  await until('the truck\'s engine off', async () => (await watch('Truck#CarControllerTruck.keyHorn_Bool')) === false, 60);
  await tap('CraneHud/Buttons/Engine');
  await until('the crane truck\'s engine', async () => (await guideStep()) >= 1, 60);
  await tap('CraneHud/Buttons/CraneOn');
  check((await watch(crane + 'onOffCrane_Bool')) === true, 'a tap on Crane on powers the crane');
  await holdUntil('CraneHud/Buttons/JacksDown', 'the four jacks down', async () => (await guideStep()) >= 3, 120);
  check(true, 'holding Jacks down lowers the four jacks');
  await tap('YardUi/Electrics/HookOut');
  check((await watch(crane + 'onHook_Bool')) === false, 'a tap on Hook out lets the hook out');
  await holdUntil('CraneHud/Buttons/HookDown', 'the hook on Crate A', () => watch('Crate A#Props.onKey'), 120);
  await waitFrames(10);
  await until('the tie button', () => watch('YardUi/Tie Crate A.active'), 30);
  await tap('YardUi/Tie Crate A');
  check((await watch('Crate A#Props.cargoCapture_Bool')) === false, 'a tap on Tie ties Crate A to the hook');
  const crateStart = await position('Crate A');
  const rose = async () => (await position('Crate A'))[1] - crateStart[1];
  // The rope comes in as far as it goes, taking up the slack; the boom going up lifts the crate.
  await holdUntil('CraneHud/Buttons/HookUp', 'the rope hauled in',
    async () => (await watch(crane + 'limitHook')) <= 0.05 || (await rose()) > 0.8, 120);
  await holdUntil('CraneHud/Buttons/BoomUp', 'the boom raised', async () => (await rose()) > 0.8, 120);
  check(true, `the rope and the boom lift the crate (${(await rose()).toFixed(2)} m up)`);
  await screenshot('lift');
  const swung = async () => {
    const p = await position('Crate A');
    return Math.hypot(p[0] - crateStart[0], p[2] - crateStart[2]);
  };
  await holdUntil('CraneHud/Buttons/SlewRight', 'the turret slewed', async () => (await swung()) > 2, 120);
  await waitFrames(5);
  check((await rose()) > 0.5, `holding Slew swings the crate round (${(await swung()).toFixed(1)} m, still ${(await rose()).toFixed(2)} m up)`);
  await screenshot('slewed');

  // Back in the main menu, the graphics raised to the top level; the yard drawn at it again.
  await tap('YardUi/Electrics/Menu');
  await tap('YardUi/LeavePanel/Box/Leave');
  await until('the main menu', async () => (await watch('Menu/Main/Play.active')) === true, 60);
  await waitFrames(5);
  await tap('Menu/Main/Settings');
  await sleep(1500);
  const graphics = 'Menu/Settings/Graphics/Value#Text.text';
  for (let taps = 0; taps < 8 && (await watch(graphics)) !== 'Ultra'; ++taps) await tap('Menu/Settings/Graphics/Up');
  check((await watch(graphics)) === 'Ultra', 'taps on the graphics arrow reach the top level');
  await tap('Menu/Settings/Back');
  await sleep(1500);
  await evaluate('window.samplesAsked.length = 0');
  await tap('Menu/Main/FreeMode');
  await until('the free-mode yard', async () => (await watch('Truck.active')) === true, 60);
  await waitFrames(5);
  const samples = await evaluate('window.samplesAsked');
  figures.topLevelSamples = Math.max(0, ...samples);
  check(samples.length > 0 && figures.topLevelSamples === 4,
    `the top level draws with the browser's 4 anti-aliasing samples where WebGL offers 8 (asked for ${samples.join(', ') || 'none'})`);
  const topShot = await screenshot('yard-top-level');
  figures.topLevelViewBrightness = Math.round(await brightness(topShot, yardView));
  check(figures.topLevelViewBrightness > 40, `the yard is drawn at the top level (brightness ${figures.topLevelViewBrightness} of 255 in the view's middle)`);

  // The page's download, compressed as a server would send it.
  figures.gzipBytes = {};
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data'])
    figures.gzipBytes[f] = gzipSync(readFileSync(join(root, f)), { level: 9 }).length;
  figures.gzipTotalMB = +(Object.values(figures.gzipBytes).reduce((a, b) => a + b, 0) / 1e6).toFixed(2);
  console.log(`page test: download ${figures.gzipTotalMB} MB compressed`);
  writeFileSync(join(outDir, 'bench.json'), JSON.stringify(figures, null, 2) + '\n');
} catch (e) {
  check(false, e.message);
}
writeFileSync(join(outDir, 'console.txt'), consoleLines.join('\n') + '\n');
if (failed) {
  console.log('page test: the page said:\n  ' + consoleLines.slice(-30).join('\n  '));
  if (browserLog) console.log('page test: the browser said:\n' + browserLog);
}
const exited = new Promise((r) => browser.once('exit', r));
browser.kill();
await exited;
server.close();
rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
process.exit(failed ? 1 : 0);
