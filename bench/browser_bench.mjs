// Browser figures of a published slideshow, in headless Chromium:
//   - bytes of the three scripts a page loads for it, raw and gzip-compressed;
//   - time from navigation to slideshow--loaded on the demo page, over http
//     and from disk (median, minimum and maximum of several fresh loads);
//   - during a round of changes through all slides, the main-thread tasks
//     over 50 ms (PerformanceObserver "longtask"; target: none) and the
//     longest gap between animation frames, and the same at 4x CPU
//     throttling;
//   - the first slide on a 5 Mbit/s network (CDP throttling): when its
//     pictures arrived and when it showed (target: within 1.1 times their
//     arrival, and never before them);
//   - a 200-slide page with 5 pictures a slide, 20 changes at 4x CPU
//     throttling: main-thread tasks over 50 ms (target: none).
//
// Run after building, from the source folder:
//   node bench/browser_bench.mjs [--runs N] [--runtime FILE]
// --runtime puts FILE in place of the published quiltane.js, to measure
// another runtime (such as an earlier one) on the same pages.
// QUILTANE_BUILD_DIR picks the build (default build/), QUILTANE_CHROMIUM the
// browser. The demo page comes from `quiltane demo`; while the driver cannot
// publish it yet, a stand-in page with the same 17 slides is measured and
// the output says so.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import {
  buildDir,
  FixtureSite,
  fixturePage,
  holdIntervals,
  launchBrowser,
  layoutKinds,
  runDemo,
  SCRIPTS,
  serveDirectory,
  slidesOf
} from '../tests/browser/harness.mjs';

const { values } = parseArgs({ options: { runs: { type: 'string', default: '10' }, runtime: { type: 'string' } } });
const RUNS = Number(values.runs);
// 5 Mbit/s down, 1 up, 20 ms round trip.
const NETWORK = { offline: false, latency: 20, downloadThroughput: (5e6 / 8), uploadThroughput: (1e6 / 8) };
const LONG_SHOW = { slides: 200, pictures: 5, changes: 20 };
const ID = 'quiltane0';
// Longer than any change of slide takes.
const CHANGE = 1800;

// The scripts as the plug-in publishes them: quiltane.js minified by the
// build (the tests load its readable source).
function publishedScripts() {
  return SCRIPTS.filter((s) => s.name !== 'jquery.min.js').map((s) =>
    s.name === 'quiltane.js' ? { ...s, file: path.join(buildDir, 'runtime/quiltane.js') } : s
  );
}

function useRuntime(dir) {
  if (values.runtime) {
    fs.copyFileSync(values.runtime, path.join(dir, 'js/quiltane.js'));
  }
}

function scriptSizes() {
  console.log('Scripts as published (bytes: raw / gzip)');
  let raw = 0;
  let gzip = 0;
  for (const { name, file } of publishedScripts()) {
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    console.log(`  ${name.padEnd(26)} ${String(bytes.length).padStart(7)} / ${String(packed).padStart(6)}`);
  }
  console.log(`  ${'total'.padEnd(26)} ${String(raw).padStart(7)} / ${String(gzip).padStart(6)}`);
}

// The demo page's folder, or a stand-in with the same slides.
function demoFolder(work) {
  const demo = runDemo(work);
  if (!demo.skip) {
    return { dir: path.dirname(demo.page), page: path.basename(demo.page), label: 'demo page' };
  }
  const site = new FixtureSite();
  const slides = layoutKinds().map((kind, i) => ({ ...slidesOf([kind.entry], 5)[0], title: kind.name, description: `layout ${i}` }));
  site.addPage('index.html', fixturePage([{ id: ID, slides, interval: 3 }]));
  return { dir: site.dir, page: 'index.html', label: `stand-in page (${demo.skip})` };
}

// Milliseconds from navigation start until the container got slideshow--loaded.
function recordLoaded() {
  new MutationObserver((records, observer) => {
    for (const record of records) {
      if (record.target.classList?.contains('slideshow--loaded')) {
        window.__loadedAt = performance.now();
        observer.disconnect();
      }
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
}

async function timeToLoaded(browser, url) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(recordLoaded);
    await page.goto(url);
    times.push(await (await page.waitForFunction(() => window.__loadedAt)).jsonValue());
    await context.close();
  }
  times.sort((a, b) => a - b);
  const ms = (t) => t.toFixed(1);
  return `median ${ms(times[Math.floor(times.length / 2)])} ms (min ${ms(times[0])}, max ${ms(times.at(-1))}) over ${RUNS} loads`;
}

// Long tasks, the longest gap between frames, and the longest single run of
// page script (an animation frame, a timer, a click) while watching: the
// first two include the browser's style, layout and paint work, the last is
// the script's own share.
function watchMainThread() {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.__longTasks.push(entry.duration);
    }
  }).observe({ type: 'longtask', buffered: true });

  window.__scriptRun = 0;
  const timed = (callback) =>
    function (...args) {
      const start = performance.now();
      try {
        return callback.apply(this, args);
      } finally {
        if (window.__watching) {
          window.__scriptRun = Math.max(window.__scriptRun, performance.now() - start);
        }
      }
    };
  const requestFrame = window.requestAnimationFrame;
  const setTimer = window.setTimeout;
  const listen = EventTarget.prototype.addEventListener;
  window.requestAnimationFrame = (callback) => requestFrame(timed(callback));
  window.setTimeout = (callback, ...rest) => setTimer(typeof callback === 'function' ? timed(callback) : callback, ...rest);
  EventTarget.prototype.addEventListener = function (type, callback, ...rest) {
    return listen.call(this, type, type === 'click' && typeof callback === 'function' ? timed(callback) : callback, ...rest);
  };

  window.__frameGap = 0;
  let last;
  const frame = (time) => {
    if (last !== undefined && window.__watching) {
      window.__frameGap = Math.max(window.__frameGap, time - last);
    }
    last = time;
    requestFrame(frame);
  };
  requestFrame(frame);
}

async function changes(browser, url, { cpu = 1, count } = {}) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  if (cpu > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  }
  await page.addInitScript(holdIntervals);
  await page.addInitScript(watchMainThread);
  await page.goto(url);
  await page.waitForSelector(`#${ID}.slideshow--loaded`);
  await page.waitForTimeout(CHANGE);
  await page.evaluate(() => {
    window.__longTasks.length = 0;
    window.__watching = true;
  });
  const slides = count ?? (await page.locator(`#${ID} .slide`).count());
  for (let i = 0; i < slides; i++) {
    await page.click(`#${ID} .controls .next`);
    await page.waitForTimeout(CHANGE);
  }
  const { longTasks, frameGap, scriptRun } = await page.evaluate(() => ({
    longTasks: window.__longTasks,
    frameGap: window.__frameGap,
    scriptRun: window.__scriptRun
  }));
  await context.close();
  const tasks = longTasks.length ? `${longTasks.length}, the longest ${Math.max(...longTasks).toFixed(0)} ms` : 'none';
  return [
    `${slides} changes: tasks over 50 ms: ${tasks}`,
    `longest gap between frames ${frameGap.toFixed(1)} ms`,
    `longest single run of page script ${scriptRun.toFixed(1)} ms`
  ].join('\n  ');
}

// When the first slide's pictures arrived (the last response's end) and
// when the slide showed (the loaded class, and the frame after it), in ms
// from navigation start, on a throttled network with an empty cache.
// (Runs in the page after recordLoaded.)
function recordShownFrame() {
  new MutationObserver((records, observer) => {
    if (window.__loadedAt !== undefined) {
      observer.disconnect();
      requestAnimationFrame(() => (window.__shownFrame = performance.now()));
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
}

async function firstSlide(browser, url) {
  const rows = [];
  for (let i = 0; i < Math.max(3, Math.min(RUNS, 5)); i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', NETWORK);
    await page.addInitScript(recordLoaded);
    await page.addInitScript(recordShownFrame);
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction(() => window.__shownFrame, null, { timeout: 60000 });
    rows.push(
      await page.evaluate((id) => {
        const el = document.getElementById(id);
        const instance = window['slideshow' + id];
        const first = instance.slides[instance.current];
        const urls = Array.from(first.querySelectorAll('.slide__img-inner')).map(
          (img) => new URL(getComputedStyle(img).backgroundImage.slice(4, -1).replace(/"/g, ''), location.href).href
        );
        const entries = performance.getEntriesByType('resource').filter((e) => urls.includes(e.name));
        const all = Array.from(el.querySelectorAll('.slide__img-inner')).length;
        return {
          arrived: Math.max(...entries.map((e) => e.responseEnd)),
          found: entries.length,
          wanted: urls.length,
          all,
          shown: window.__loadedAt,
          frame: window.__shownFrame
        };
      }, ID)
    );
    await context.close();
  }
  rows.sort((a, b) => a.shown / a.arrived - b.shown / b.arrived);
  const median = rows[Math.floor(rows.length / 2)];
  const early = rows.filter((r) => r.shown < r.arrived || r.found < r.wanted).length;
  const ratio = (r) => (r.frame / r.arrived).toFixed(2);
  return [
    `first slide: ${median.wanted} of ${median.all} pictures; they arrived at ${median.arrived.toFixed(0)} ms, ` +
      `the slide showed at ${median.shown.toFixed(0)} ms, its first frame at ${median.frame.toFixed(0)} ms (median of ${rows.length} loads)`,
    `first frame / arrival: median ${ratio(median)}, worst ${ratio(rows.at(-1))} (target: at most 1.10)`,
    `loads in which the slide showed before its pictures: ${early} of ${rows.length} (target: 0)`
  ].join('\n  ');
}

// A published page of one slideshow of 200 slides with 5 pictures each,
// made with the driver from the demo's pictures; null without a driver.
function longShowFolder(work, demoDir) {
  const driver = path.join(buildDir, 'quiltane');
  if (!fs.existsSync(driver)) {
    return null;
  }
  const env = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };
  const run = (args) => execFileSync(driver, args, { encoding: 'utf8', env });
  const project = JSON.parse(run(['export', path.join(demoDir, 'demo.qtn')]));
  const pictures = project.m_Slides.flatMap((slide) => slide.m_Images);
  // Kinds that show 5 pictures or more.
  const kinds = [0, 3, 4, 7, 10, 11, 12, 13, 14];
  project.m_Interval = 0;
  project.m_Slides = Array.from({ length: LONG_SHOW.slides }, (_, i) => ({
    ...project.m_Slides[kinds[i % kinds.length]],
    m_Title: `Slide ${i + 1}`,
    m_Images: Array.from({ length: LONG_SHOW.pictures }, (_, k) => pictures[(i * LONG_SHOW.pictures + k) % pictures.length])
  }));
  const dir = path.join(work, 'long');
  fs.mkdirSync(dir);
  fs.writeFileSync(path.join(dir, 'long.json'), JSON.stringify(project));
  run(['import', path.join(dir, 'long.json'), path.join(dir, 'long.qtn')]);
  const page = run(['publish', path.join(dir, 'long.qtn'), path.join(dir, 'site'), '--folder', 'jpg|images', '--folder', 'js|js'])
    .trim()
    .split('\n')
    .pop();
  return { dir: path.dirname(page), page: path.basename(page) };
}

scriptSizes();
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quiltane-bench-'));
const folder = demoFolder(work);
useRuntime(folder.dir);
const browser = await launchBrowser();
const server = await serveDirectory(folder.dir);
try {
  const httpUrl = `http://127.0.0.1:${server.address().port}/${folder.page}`;
  const fileUrl = pathToFileURL(path.join(folder.dir, folder.page)).href;
  console.log(`Navigation to slideshow--loaded, ${folder.label}`);
  console.log(`  over http:  ${await timeToLoaded(browser, httpUrl)}`);
  console.log(`  from disk:  ${await timeToLoaded(browser, fileUrl)}`);
  console.log(`Main thread during changes, ${folder.label}`);
  console.log(`  ${await changes(browser, httpUrl)}`);
  console.log(`Main thread during changes at 4x CPU throttling, ${folder.label}`);
  console.log(`  ${await changes(browser, httpUrl, { cpu: 4 })}`);
  console.log(`Network at 5 Mbit/s, ${folder.label}`);
  console.log(`  ${await firstSlide(browser, httpUrl)}`);
  const long = folder.label === 'demo page' ? longShowFolder(work, folder.dir) : null;
  if (long) {
    useRuntime(long.dir);
    const longServer = await serveDirectory(long.dir);
    try {
      const url = `http://127.0.0.1:${longServer.address().port}/${long.page}`;
      console.log(`Main thread, ${LONG_SHOW.slides} slides of ${LONG_SHOW.pictures} pictures, 4x CPU throttling`);
      console.log(`  ${await changes(browser, url, { cpu: 4, count: LONG_SHOW.changes })}`);
    } finally {
      longServer.closeAllConnections();
      longServer.close();
    }
  }
} finally {
  server.closeAllConnections();
  server.close();
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
  if (folder.dir !== work && !folder.dir.startsWith(work)) {
    fs.rmSync(folder.dir, { recursive: true, force: true });
  }
}
