// Shared pieces of the browser tests: finding and starting Chromium, fixture
// pages built from the element tree and start-up statements the plug-in
// writes, a small static web server, and a page whose time is controlled by
// Playwright's clock.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const buildDir = process.env.QUILTANE_BUILD_DIR || path.join(sourceDir, 'build');

// The scripts in the order a published page loads them.
export const SCRIPTS = [
  { name: 'jquery.min.js', file: path.join(sourceDir, 'node_modules/jquery/dist/jquery.min.js') },
  { name: 'imagesloaded.pkgd.min.js', file: path.join(buildDir, 'runtime/imagesloaded.pkgd.min.js') },
  { name: 'anime.min.js', file: path.join(buildDir, 'runtime/anime.min.js') },
  { name: 'quiltane.js', file: path.join(sourceDir, 'runtime/quiltane.js') }
];

// Without the background-networking switches Chromium keeps trying to reach
// hosts this machine cannot reach.
const CHROMIUM_ARGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync'
];

export function findChromium() {
  if (process.env.QUILTANE_CHROMIUM) {
    return process.env.QUILTANE_CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('Chromium not found: put chromium on the PATH or set QUILTANE_CHROMIUM');
}

export function launchBrowser() {
  // Chromium's sandbox cannot run as root; everyone else keeps it.
  const isRoot = process.getuid?.() === 0;
  return chromium.launch({ executablePath: findChromium(), chromiumSandbox: !isRoot, args: CHROMIUM_ARGS });
}

// ---------------------------------------------------------------- page text

const CRLF = '\r\n';

// One slideshow's markup as the plug-in writes it, with the element id in
// place. A slide is { layout, images, title, description, url, target }; its
// layout is the data-layout value and its images are the url() addresses.
export function slideshowMarkup(id, slides, { buttonText = 'Read More' } = {}) {
  let html = `<div id="${id}" class="slideshow">${CRLF}`;
  slides.forEach((slide, i) => {
    html += `<div class="slide slide--layout-${i}" data-layout="${slide.layout}">${CRLF}`;
    html += `<div class="slide-imgwrap">${CRLF}`;
    for (const image of slide.images || []) {
      html += `<div class="slide__img"><div class="slide__img-inner" style="background-image: url(${image});"></div></div>${CRLF}`;
    }
    html += `</div>${CRLF}`;
    html += `<div class="slide__title">${CRLF}`;
    html += `<div class="slide__title-main">${slide.title ?? `Slide ${i}`}</div>${CRLF}`;
    html += `<div class="slide__title-sub">${slide.description ?? ''}</div>${CRLF}`;
    if (buttonText) {
      html += `<br><a class="button" href="${slide.url ?? '#'}" target="${slide.target ?? ''}">${buttonText}</a>${CRLF}`;
    }
    html += `</div>${CRLF}`;
    html += `</div>${CRLF}`;
  });
  html += `<div class="controls">${CRLF}<a class="prev"></a>${CRLF}<a class="next"></a>${CRLF}</div>${CRLF}</div>${CRLF}`;
  return html;
}

// The document-ready statements of one slideshow, with the element id in place.
export function startupScript(id, intervalSeconds = 0) {
  let text =
    `   var slideshow${id} = new Quiltane(document.getElementById('${id}'));${CRLF}` +
    `   $('#${id} .controls .next').click(function()${CRLF}` +
    `   {${CRLF}` +
    `      slideshow${id}.next();${CRLF}` +
    `   });${CRLF}` +
    `   $('#${id} .controls .prev').click(function() ${CRLF}` +
    `   {${CRLF}` +
    `      slideshow${id}.prev();${CRLF}` +
    `   });${CRLF}`;
  if (intervalSeconds !== 0) {
    text += `   setInterval(function(){ slideshow${id}.next(); }, ${intervalSeconds * 1000});${CRLF}`;
  }
  return text;
}

// Enough of the plug-in's stylesheet for the runtime: sized slides stacked in
// the container, only the current one visible, images as boxes of a grid.
const FIXTURE_CSS = `
body { margin: 0; }
.box { position: relative; width: 800px; height: 500px; }
.slideshow { position: relative; width: 100%; height: 100%; overflow: hidden; outline: none; }
.slideshow, .slideshow * { box-sizing: border-box; }
.slideshow::after { content: ''; position: absolute; top: 50%; left: 50%; width: 70px; height: 70px;
  margin: -35px 0 0 -35px; border: 10px solid rgba(0, 0, 0, 0.1); border-top-color: #333; border-radius: 50%; }
.slideshow--loaded::after { opacity: 0; }
.slide { position: absolute; top: 0; left: 0; width: 100%; height: 100%; margin: 0; padding: 0;
  pointer-events: none; opacity: 0; }
.slide--current { pointer-events: auto; opacity: 1; }
.slide-imgwrap { position: relative; width: 100%; height: 100%; }
.slide__img { position: absolute; width: 25%; height: 50%; }
.slide__img:nth-child(4n+2) { left: 25%; }
.slide__img:nth-child(4n+3) { left: 50%; }
.slide__img:nth-child(4n+4) { left: 75%; }
.slide__img:nth-child(n+5) { top: 50%; }
.slide__img-inner { position: absolute; width: 100%; height: 100%; background-size: cover; }
.slide__title { position: absolute; bottom: 0; left: 0; width: 100%; pointer-events: none; opacity: 0; }
.slide--current .slide__title { pointer-events: auto; opacity: 1; }
.controls a { position: absolute; top: 50%; width: 40px; height: 40px; margin-top: -20px; z-index: 10; }
.controls .prev { left: 0; }
.controls .next { right: 0; }
`;

// A whole page: each slideshow { id, slides, interval, buttonText, width,
// height } in a box of its size. The start-up statements run at the end of
// the body, once the markup is in the document, so that each runtime object
// is the page-wide variable slideshow<id>. `before` goes into the body ahead
// of the slideshows.
export function fixturePage(slideshows, { before = '' } = {}) {
  const scripts = SCRIPTS.map((s) => `<script type="text/javascript" src="js/${s.name}"></script>`).join('\n');
  const boxes = slideshows
    .map((s) => {
      const size = `width: ${s.width ?? 800}px; height: ${s.height ?? 500}px;`;
      return `<div class="box" style="${size}">\n${slideshowMarkup(s.id, s.slides, s)}</div>`;
    })
    .join('\n');
  const ready = slideshows.map((s) => startupScript(s.id, s.interval ?? 0)).join('');
  return `<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>Quiltane fixture</title>
<link rel="icon" href="data:,">
<style>${FIXTURE_CSS}</style>
${scripts}
</head>
<body>
${before}
${boxes}
<script type="text/javascript">
${ready}</script>
</body>
</html>
`;
}

// Slides of one layout with `count` images each, from the site's colours.
export function slidesOf(layouts, count = 4) {
  return layouts.map((layout, i) => ({
    layout,
    title: `Slide ${i}`,
    images: Array.from({ length: count }, (_, k) => `images/${COLOURS[(i + k) % COLOURS.length]}.svg`)
  }));
}

// ---------------------------------------------------------------- the site

const COLOURS = ['red', 'green', 'blue', 'orange', 'purple', 'teal', 'olive'];
const COLOUR_VALUES = {
  red: '#d02020',
  green: '#20a040',
  blue: '#2040d0',
  orange: '#f08010',
  purple: '#8020a0',
  teal: '#10a0a0',
  olive: '#808010'
};

export function svgImage(colour) {
  return `<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="${colour}"/></svg>`;
}

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.gif': 'image/gif',
  '.bmp': 'image/bmp'
};

// Serves the files below dir on 127.0.0.1 at a free port. A request for a
// path that `held` maps to a promise waits for it.
export async function serveDirectory(dir, held = new Map()) {
  const server = http.createServer(async (req, res) => {
    const urlPath = new URL(req.url, 'http://127.0.0.1').pathname;
    if (held.has(urlPath)) {
      await held.get(urlPath);
    }
    const file = path.join(dir, decodeURIComponent(urlPath));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': CONTENT_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

// A temporary folder with the scripts (js/), coloured images (images/) and
// the pages written into it, served over http on 127.0.0.1.
export class FixtureSite {
  constructor() {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiltane-browser-'));
    this.held = new Map();
    fs.mkdirSync(path.join(this.dir, 'js'));
    fs.mkdirSync(path.join(this.dir, 'images'));
    for (const script of SCRIPTS) {
      fs.copyFileSync(script.file, path.join(this.dir, 'js', script.name));
    }
    for (const [name, value] of Object.entries(COLOUR_VALUES)) {
      this.addFile(`images/${name}.svg`, svgImage(value));
    }
  }

  addFile(relative, content) {
    fs.writeFileSync(path.join(this.dir, relative), content);
  }

  addPage(name, html) {
    this.addFile(name, html);
    return name;
  }

  fileUrl(relative) {
    return pathToFileURL(path.join(this.dir, relative)).href;
  }

  url(relative) {
    return `http://127.0.0.1:${this.server.address().port}/${relative}`;
  }

  // Requests for this path wait until the returned function is called.
  hold(relative) {
    let release;
    const gate = new Promise((resolve) => (release = resolve));
    this.held.set('/' + relative, gate);
    return release;
  }

  async start() {
    this.server = await serveDirectory(this.dir, this.held);
    return this;
  }

  async close() {
    this.server?.closeAllConnections();
    await new Promise((resolve) => (this.server ? this.server.close(resolve) : resolve()));
    fs.rmSync(this.dir, { recursive: true, force: true });
  }
}

// ---------------------------------------------------------------- the page

export const START_TIME = Date.UTC(2024, 0, 1);

// Opens a page whose clock stands still from the start: timers and animation
// frames only run when the test moves time on. The init script runs after
// the fake clock is in place. The page records console errors and uncaught
// exceptions in page.errors. contextOptions go to the browser context (such
// as reducedMotion or hasTouch).
export async function openPage(
  browser,
  url,
  { initScript, waitUntil = 'load', viewport = { width: 1000, height: 1200 }, contextOptions = {} } = {}
) {
  const context = await browser.newContext({ viewport, ...contextOptions });
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      page.errors.push(message.text());
    }
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.clock.install({ time: START_TIME });
  await page.clock.pauseAt(START_TIME + 1000);
  if (initScript) {
    await page.addInitScript(initScript);
  }
  await page.goto(url, { waitUntil });
  return page;
}

// Runs the clock until the slideshow with this id has loaded and the
// pictures of its other slides have arrived.
export async function waitLoaded(page, id) {
  const loaded = () => page.evaluate((id) => document.getElementById(id)?.classList.contains('slideshow--loaded'), id);
  for (let i = 0; i < 50; i++) {
    if (await loaded()) {
      await waitAllPictures(page);
      return;
    }
    await page.clock.runFor(20);
  }
  throw new Error(`#${id} did not finish loading`);
}

// An init script that keeps setInterval from running anything, so that only
// the test changes slides; the calls are kept in window.__intervals
// ({ callback, delay }) for the test to fire.
export function holdIntervals() {
  window.__intervals = [];
  window.setInterval = function (callback, delay) {
    window.__intervals.push({ callback, delay });
    return 0;
  };
}

// Opens a page and lets the slideshows finish loading the pictures of every
// slide: imagesLoaded looks at the images on a timer, so time moves on a
// little, one slide first and then the others.
export async function openLoaded(browser, url, options) {
  const page = await openPage(browser, url, options);
  await page.clock.runFor(1);
  await waitAllPictures(page);
  return page;
}

// Runs the clock on in small steps until every slideshow on the page has
// the pictures of all its slides.
export async function waitAllPictures(page) {
  const allIn = () =>
    page.evaluate(() =>
      Array.from(document.querySelectorAll('.slideshow')).every((el) => {
        const instance = window['slideshow' + el.id];
        return !instance || instance.slidesTotal === 0 || instance.slides.every((slide, i) => instance.ready?.[i]);
      })
    );
  for (let i = 0; i < 50; i++) {
    if (await allIn()) {
      return;
    }
    await page.clock.runFor(1);
  }
  throw new Error('the pictures of the slides did not all arrive');
}

// What a test asks about one slideshow, read in the page.
export function state(page, id) {
  return page.evaluate((id) => {
    const el = document.getElementById(id);
    const instance = window['slideshow' + id];
    const slides = Array.from(el.querySelectorAll('.slide'));
    return {
      loaded: el.classList.contains('slideshow--loaded'),
      currentSlides: slides.map((s, i) => (s.classList.contains('slide--current') ? i : -1)).filter((i) => i >= 0),
      current: instance.current,
      isAnimating: Boolean(instance.isAnimating)
    };
  }, id);
}

export function call(page, id, method) {
  return page.evaluate(([id, method]) => window['slideshow' + id][method](), [id, method]);
}

// Inline transforms of a slide's images as numbers: [{ translateX, ... }].
export function imageTransforms(page, id, slideIndex) {
  return page.evaluate(
    ([id, slideIndex]) => {
      const slide = document.getElementById(id).querySelectorAll('.slide')[slideIndex];
      return Array.from(slide.querySelectorAll('.slide-imgwrap .slide__img-inner')).map((img) => {
        const values = {};
        for (const match of img.style.transform.matchAll(/(\w+)\(([-\d.e]+)[a-z%]*\)/g)) {
          values[match[1]] = Number(match[2]);
        }
        values.opacity = img.style.opacity === '' ? undefined : Number(img.style.opacity);
        return values;
      });
    },
    [id, slideIndex]
  );
}

// An init script that records, in the page, every listener added or removed
// (window.__listeners: { target, type, added }) and every value that scripts
// write to an inline transform, -webkit- transform or opacity
// (window.__styleLog: { element, property, value }). Chromium's style
// properties have no setters to wrap, so element.style hands out a proxy.
export function instrument() {
  const describe = (target) => (target === window ? 'window' : target.id ? '#' + target.id : target.nodeName);
  window.__listeners = [];
  const add = EventTarget.prototype.addEventListener;
  const remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, ...rest) {
    window.__listeners.push({ target: describe(this), type, added: true });
    return add.call(this, type, ...rest);
  };
  EventTarget.prototype.removeEventListener = function (type, ...rest) {
    window.__listeners.push({ target: describe(this), type, added: false });
    return remove.call(this, type, ...rest);
  };

  window.__styleLog = [];
  const logged = new Set(['transform', 'WebkitTransform', 'opacity']);
  const proxies = new WeakMap();
  const styleOf = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'style');
  Object.defineProperty(HTMLElement.prototype, 'style', {
    ...styleOf,
    get() {
      const element = this;
      if (!proxies.has(element)) {
        const style = styleOf.get.call(element);
        proxies.set(
          element,
          new Proxy(style, {
            get(target, property) {
              const value = target[property];
              return typeof value === 'function' ? value.bind(target) : value;
            },
            set(target, property, value) {
              if (logged.has(property)) {
                window.__styleLog.push({ element, property, value });
              }
              target[property] = value;
              return true;
            }
          })
        );
      }
      return proxies.get(element);
    }
  });
}

// Listeners added and not removed again, by "target type".
export function liveListeners(page) {
  return page.evaluate(() => {
    const live = {};
    for (const { target, type, added } of window.__listeners) {
      const key = target + ' ' + type;
      live[key] = (live[key] || 0) + (added ? 1 : -1);
    }
    return live;
  });
}

// The colour of one screen pixel, read back from a screenshot by the browser.
export async function pixelAt(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 1;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png.toString('base64'));
}

// The layout kinds 0 to 16 as the plug-in declares them: display name (a
// plain literal or one marked for the editor's translation) and animation
// entry.
export function layoutKinds() {
  const header = fs.readFileSync(path.join(sourceDir, 'core/LayoutKinds.h'), 'utf8');
  const row = /\{(?:u"([^"]+)"|QUILTANE_TRANSLATE_NOOP16\("[^"]*", "([^"]+)"\)), CapacityRule::\w+, -?\d+, (\d+)\}/g;
  const kinds = [...header.matchAll(row)].map((m) => ({
    name: m[1] ?? m[2],
    entry: 'layout' + m[3]
  }));
  if (kinds.length !== 17) {
    throw new Error(`core/LayoutKinds.h: found ${kinds.length} layout kinds instead of 17`);
  }
  return kinds;
}

// The driver, when it has been built: `quiltane demo OUTDIR` prints the page.
export function runDemo(outDir) {
  const driver = path.join(buildDir, 'quiltane');
  if (!fs.existsSync(driver)) {
    return { skip: `${driver} does not exist yet` };
  }
  const output = execFileSync(driver, ['demo', outDir], {
    encoding: 'utf8',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }
  });
  const page = output.trim().split('\n').pop() || path.join(outDir, 'index.html');
  if (!fs.existsSync(page)) {
    return { skip: `${driver} demo wrote no page (the driver has no demo command yet)` };
  }
  return { page };
}

// The demo published into a temporary folder that goes with the test:
// { out, page }, or null with the test skipped. Only a build without the
// driver skips; a driver that publishes no page fails.
export function publishDemoFor(t, folderPrefix) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), folderPrefix));
  t.after(() => fs.rmSync(out, { recursive: true, force: true }));
  const demo = runDemo(out);
  if (demo.skip) {
    if (fs.existsSync(path.join(buildDir, 'quiltane'))) {
      throw new Error(demo.skip);
    }
    t.skip(demo.skip);
    return null;
  }
  return { out, page: demo.page };
}

// One browser and one fixture site for all tests of a file, started before
// the first test (setUpSite may add files to the site) and closed after the
// last.
export function sharedBrowserAndSite(setUpSite = () => {}) {
  const shared = { browser: null, site: null };
  before(async () => {
    shared.browser = await launchBrowser();
    shared.site = await new FixtureSite().start();
    setUpSite(shared.site);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}
