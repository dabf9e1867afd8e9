// The slideshow in Chromium, Firefox ESR and WebKitGTK: every layout of the
// demo page at rest after its change is drawn in Firefox and WebKit as in
// Chromium, and what a visitor does (first slide, autoplay and its control,
// arrows, keys, swipes, reduced motion) works alike. Real time runs here:
// each engine loads each page once. QUILTANE_SHOTS_DIR, when set, is where
// the layout shots of every engine are written.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { ENGINES, launchEngine } from './engines.mjs';
import { buildDir, FixtureSite, fixturePage, runDemo, serveDirectory, slidesOf } from './harness.mjs';

const DEMO = 'quiltane0';
const ID = 'visit';
// Anti-aliasing and the engines' own image scaling move a pixel's colour by
// a little; a layout out of place moves many by a lot.
const CHANNEL_TOLERANCE = 48;
const MOST_DIFFERENT = 0.015;

const shared = { demo: null, server: null, site: null, work: null };

before(async () => {
  shared.site = await new FixtureSite().start();
  // Autoplay every second; the box clear of where the X pointer rests.
  shared.site.addPage(
    'visit.html',
    fixturePage([{ id: ID, slides: slidesOf(['layout5', 'layout7', 'layout5']), interval: 1, width: 600, height: 400 }])
  );
  if (!fs.existsSync(path.join(buildDir, 'quiltane'))) {
    return;
  }
  shared.work = fs.mkdtempSync(path.join(os.tmpdir(), 'quiltane-engines-'));
  const demo = runDemo(shared.work);
  if (demo.skip) {
    throw new Error(demo.skip);
  }
  // The demo without its autoplay, so that only the test changes slides.
  const html = fs.readFileSync(demo.page, 'utf8');
  const still = html.replace(/^\s*setInterval\(.*$/m, '');
  assert.notEqual(still, html, 'the demo page starts autoplay');
  fs.writeFileSync(path.join(path.dirname(demo.page), 'still.html'), still);
  shared.server = await serveDirectory(path.dirname(demo.page));
  shared.demo = `http://127.0.0.1:${shared.server.address().port}/still.html`;
});

after(async () => {
  shared.server?.closeAllConnections();
  shared.server?.close();
  await shared.site?.close();
  if (shared.work) {
    fs.rmSync(shared.work, { recursive: true, force: true });
  }
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls the page until fn(...args) is true, at most `limit` milliseconds.
async function until(engine, what, fn, args = [], limit = 5000) {
  const start = Date.now();
  while (Date.now() - start < limit) {
    if (await engine.evaluate(fn, ...args)) {
      return;
    }
    await sleep(50);
  }
  throw new Error(`${engine.name}: ${what} did not happen within ${limit} ms`);
}

// True once the slideshow rests on slide `index`: loaded, not changing, and
// only that slide shown.
function restsOn(id, index) {
  const el = document.getElementById(id);
  const instance = window['slideshow' + id];
  const shown = Array.from(el.querySelectorAll('.slide')).filter((s) => s.classList.contains('slide--current'));
  return el.classList.contains('slideshow--loaded') && !instance.isAnimating && instance.current === index &&
    shown.length === 1 && shown[0] === instance.slides[index];
}

function rotationLabel(id) {
  const control = document.querySelector(`#${id} .slideshow__rotation`);
  return control && !control.hidden ? control.getAttribute('aria-label') : 'hidden';
}

// A touch swipe across the slideshow, as the engine's pointer events report it.
function swipe(id, dx) {
  const el = document.getElementById(id);
  const event = (type, x) => new PointerEvent(type, { bubbles: true, pointerId: 5, pointerType: 'touch', clientX: x, clientY: 200 });
  el.dispatchEvent(event('pointerdown', 300));
  el.dispatchEvent(event('pointerup', 300 + dx));
  return true;
}

// Draws the element's part of each shot on a canvas in the reference page
// and counts the pixels whose colour differs by more than the tolerance
// from the same pixel and from its eight neighbours in the other.
function differingPixels(reference, other, tolerance) {
  const load = async ({ png, rect }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(reference.rect.width);
    canvas.height = Math.round(reference.rect.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, -Math.round(rect.x), -Math.round(rect.y));
    return context.getImageData(0, 0, canvas.width, canvas.height).data;
  };
  const width = Math.round(reference.rect.width);
  const height = Math.round(reference.rect.height);
  return Promise.all([load(reference), load(other)]).then(([a, b]) => {
    const near = (i, j) =>
      Math.max(Math.abs(a[i] - b[j]), Math.abs(a[i + 1] - b[j + 1]), Math.abs(a[i + 2] - b[j + 2])) <= tolerance;
    let count = 0;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = (y * width + x) * 4;
        if (near(i, i)) {
          continue;
        }
        // An edge the engines put half a pixel apart matches a neighbour.
        let matched = false;
        for (let dy = -1; dy <= 1 && !matched; dy++) {
          for (let dx = -1; dx <= 1 && !matched; dx++) {
            const nx = x + dx;
            const ny = y + dy;
            matched = nx >= 0 && ny >= 0 && nx < width && ny < height && near(i, (ny * width + nx) * 4);
          }
        }
        count += matched ? 0 : 1;
      }
    }
    return { count, total: width * height };
  });
}

test('every layout at rest after its change looks in Firefox and WebKit as in Chromium', async (t) => {
  if (!shared.demo) {
    t.skip('the driver has not been built');
    return;
  }
  const shots = {};
  let reference;
  t.after(() => reference?.close());
  for (const name of ENGINES) {
    const engine = await launchEngine(name);
    try {
      await engine.goto(shared.demo);
      // Captions are text, whose fonts differ between engines: the layouts
      // are compared without them.
      await engine.evaluate(() => {
        const style = document.createElement('style');
        style.textContent = '.slide__title { visibility: hidden !important; }';
        document.head.appendChild(style);
        return true;
      });
      const total = await engine.evaluate((id) => window['slideshow' + id].slidesTotal, DEMO);
      assert.equal(total, 17);
      shots[name] = [];
      // Slide 0 first comes in after the last: it is shot at the end.
      for (let step = 1; step <= total; step++) {
        await engine.evaluate((id) => window['slideshow' + id].next() || true, DEMO);
        await until(engine, `rest on slide ${step % total}`, restsOn, [DEMO, step % total]);
        // The loading ring's fade, had it shown.
        await sleep(350);
        shots[name][step % total] = await engine.shot('#' + DEMO);
      }
      assert.deepEqual(engine.errors, [], name);
    } finally {
      if (name === 'chromium') {
        reference = engine;
      } else {
        await engine.close();
      }
    }
  }

  const differences = [];
  for (const name of ENGINES.filter((n) => n !== 'chromium')) {
    for (const [index, shot] of shots[name].entries()) {
      const pack = ({ png, rect }) => ({ png: png.toString('base64'), rect });
      const { count, total } = await reference.evaluate(differingPixels, pack(shots.chromium[index]), pack(shot), CHANNEL_TOLERANCE);
      t.diagnostic(`${name}, slide ${index}: ${count} pixels differ`);
      if (process.env.QUILTANE_SHOTS_DIR) {
        for (const [engine, png] of [['chromium', shots.chromium[index].png], [name, shot.png]]) {
          fs.writeFileSync(path.join(process.env.QUILTANE_SHOTS_DIR, `${engine}-${String(index).padStart(2, '0')}.png`), png);
        }
      }
      if (count > total * MOST_DIFFERENT) {
        differences.push(`${name}, slide ${index}: ${count} of ${total} pixels differ`);
        fs.writeFileSync(path.join(os.tmpdir(), `quiltane-${name}-${index}.png`), shot.png);
      }
    }
  }
  assert.deepEqual(differences, []);
});

for (const name of ENGINES) {
  test(`${name}: first slide, autoplay and its control, arrows, keys, swipes`, async (t) => {
    const engine = await launchEngine(name);
    t.after(() => engine.close());
    await engine.goto(shared.site.url('visit.html'));
    await until(engine, 'the first slide', restsOn, [ID, 0]);

    // Autoplay turns after a second; its control shows from then on.
    await until(engine, 'an autoplay change', restsOn, [ID, 1], 4000);
    assert.equal(await engine.evaluate(rotationLabel, ID), 'Stop slide rotation');
    await engine.click(`#${ID} .slideshow__rotation`);
    assert.equal(await engine.evaluate(rotationLabel, ID), 'Start slide rotation');
    await sleep(1500);
    assert.equal(await engine.evaluate((id) => window['slideshow' + id].current, ID), 1, 'stopped');

    const steps = [
      { what: 'the next arrow', act: () => engine.click(`#${ID} .controls .next`), to: 2 },
      { what: 'the previous arrow', act: () => engine.click(`#${ID} .controls .prev`), to: 1 },
      { what: 'ArrowRight', act: () => engine.press(`#${ID}`, 'ArrowRight'), to: 2 },
      { what: 'ArrowLeft', act: () => engine.press(`#${ID}`, 'ArrowLeft'), to: 1 },
      { what: 'a swipe to the left', act: () => engine.evaluate(swipe, ID, -200), to: 2 },
      { what: 'a swipe to the right', act: () => engine.evaluate(swipe, ID, 200), to: 1 }
    ];
    for (const { what, act, to } of steps) {
      await act();
      await until(engine, what, restsOn, [ID, to]);
    }
    assert.deepEqual(engine.errors, []);
  });

  test(`${name}: with reduced motion, autoplay starts stopped and a change is a fade without movement`, async (t) => {
    const engine = await launchEngine(name, { reducedMotion: true });
    t.after(() => engine.close());
    await engine.goto(shared.site.url('visit.html'));
    assert.equal(await engine.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches), true);
    await until(engine, 'the first slide', restsOn, [ID, 0]);
    await sleep(1500);
    assert.equal(await engine.evaluate(rotationLabel, ID), 'Start slide rotation');
    assert.equal(await engine.evaluate((id) => window['slideshow' + id].current, ID), 0);

    // Every transform written to a picture during the change is kept.
    await engine.evaluate((id) => {
      window.__moves = [];
      new MutationObserver((records) => {
        for (const record of records) {
          if (record.target.style.transform !== '') {
            window.__moves.push(record.target.style.transform);
          }
        }
      }).observe(document.getElementById(id), { subtree: true, attributes: true, attributeFilter: ['style'] });
      return true;
    }, ID);
    await engine.click(`#${ID} .controls .next`);
    await until(engine, 'the fade', restsOn, [ID, 1], 2000);
    assert.deepEqual(await engine.evaluate(() => window.__moves), [], `${name}: the pictures moved`);
  });
}
