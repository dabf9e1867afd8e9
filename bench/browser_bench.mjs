// Browser figures of a published slideshow, in headless Chromium:
//   - bytes of the three scripts a page loads for it, raw and gzip-compressed;
//   - time from navigation to slideshow--loaded on the demo page, over http
//     and from disk (median, minimum and maximum of several fresh loads);
//   - during a round of changes through all slides, the main-thread tasks
//     over 50 ms (PerformanceObserver "longtask"; target: none) and the
//     longest gap between animation frames.
//
// Run after building, from the source folder:
//   node bench/browser_bench.mjs [--runs N]
// QUILTANE_BUILD_DIR picks the build (default build/), QUILTANE_CHROMIUM the
// browser. The demo page comes from `quiltane demo`; while the driver cannot
// publish it yet, a stand-in page with the same 17 slides is measured and
// the output says so.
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

const { values } = parseArgs({ options: { runs: { type: 'string', default: '10' } } });
const RUNS = Number(values.runs);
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

async function changes(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  await page.addInitScript(holdIntervals);
  await page.addInitScript(watchMainThread);
  await page.goto(url);
  await page.waitForSelector(`#${ID}.slideshow--loaded`);
  await page.waitForTimeout(CHANGE);
  await page.evaluate(() => {
    window.__longTasks.length = 0;
    window.__watching = true;
  });
  const slides = await page.locator(`#${ID} .slide`).count();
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

scriptSizes();
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quiltane-bench-'));
const folder = demoFolder(work);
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
} finally {
  server.closeAllConnections();
  server.close();
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
  if (folder.dir !== work && !folder.dir.startsWith(work)) {
    fs.rmSync(folder.dir, { recursive: true, force: true });
  }
}
