// Touch targets: at any scale of the page around the slideshow the arrows
// and the rotation control take input over at least 24 × 24 CSS pixels as
// shown, and keep their drawn size. Slides neither on show nor changing
// are not painted, and only those beside the one on show are laid out.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { call, fixturePage, openLoaded, sharedBrowserAndSite, slidesOf, state } from './harness.mjs';

const ID = 'targets';
const SCALES = [1, 0.5, 0.375, 0.2];

const shared = sharedBrowserAndSite((site) => {
  // Arrows away from the container's edges, which clip what they take.
  const before = '<style>.controls .prev { left: 60px; } .controls .next { right: 60px; }</style>';
  const html = fixturePage([{ id: ID, slides: slidesOf(['layout5', 'layout5', 'layout5']), interval: 5 }], { before });
  for (const scale of SCALES) {
    // Scaled as the driver scales its page area to a narrow window.
    site.addPage(
      `scale${scale}.html`,
      html.replace('<div class="box"', `<div style="transform: scale(${scale}); transform-origin: 0 0;"><div class="box"`)
        .replace('</div>\n<script', '</div></div>\n<script')
    );
  }
  for (const count of [2, 3, 6]) {
    site.addPage(`slides${count}.html`, fixturePage([{ id: ID, slides: slidesOf(Array(count).fill('layout5')) }]));
  }
});

// Probes a 24-pixel square at a control by points at its edges and middle:
// centred on an arrow; on the rotation control, which sits in the
// container's corner, from its top left. By control: the points that miss.
function misses(page) {
  return page.evaluate(() => {
    const result = {};
    for (const control of document.querySelectorAll('.controls a, .slideshow__rotation')) {
      const box = control.getBoundingClientRect();
      const corner = control.classList.contains('slideshow__rotation');
      const x = corner ? box.left + 12 : box.left + box.width / 2;
      const y = corner ? box.top + 12 : box.top + box.height / 2;
      const missed = [];
      for (const dx of [-11.5, 0, 11.5]) {
        for (const dy of [-11.5, 0, 11.5]) {
          const hit = document.elementFromPoint(x + dx, y + dy);
          if (!control.contains(hit)) {
            missed.push(`${dx},${dy}`);
          }
        }
      }
      result[control.className] = { missed, width: Math.round(box.width * 100) / 100 };
    }
    return result;
  });
}

for (const scale of SCALES) {
  test(`at scale ${scale} the arrows and the rotation control take input over 24 pixels`, async (t) => {
    const page = await openLoaded(shared.browser, shared.site.url(`scale${scale}.html`), { initScript: holdOneInterval });
    t.after(() => page.context().close());
    // The rotation control shows from the autoplay timer's first call on.
    await page.mouse.move(999, 1199);
    await page.evaluate(() => window.__interval());
    await page.clock.runFor(3000);

    const found = await misses(page);
    // Drawn as before: the arrows 40 pixels, the control 36, times the scale.
    assert.deepEqual(found, {
      prev: { missed: [], width: 40 * scale },
      next: { missed: [], width: 40 * scale },
      slideshow__rotation: { missed: [], width: 36 * scale }
    });
    // A click in the widened area still acts.
    const box = await page.locator(`#${ID} .controls .next`).boundingBox();
    await page.mouse.click(box.x + box.width / 2 + 11, box.y + box.height / 2 - 11);
    await page.clock.runFor(3000);
    assert.equal((await state(page, ID)).current, 2);
    assert.deepEqual(page.errors, []);
  });
}

// Keeps the page's one setInterval callback for the test to call.
function holdOneInterval() {
  window.setInterval = (callback) => {
    window.__interval = callback;
    return 0;
  };
}

test('only the slides on show or changing are painted', async (t) => {
  const page = await openLoaded(shared.browser, shared.site.url('scale1.html'), { initScript: holdOneInterval });
  t.after(() => page.context().close());
  const rendered = () =>
    page.evaluate((id) =>
      Array.from(document.getElementById(id).querySelectorAll('.slide')).map((slide, i) => {
        const style = getComputedStyle(slide);
        return style.visibility === 'visible' ? i : -1;
      }).filter((i) => i >= 0), ID);

  assert.deepEqual(await rendered(), [0]);
  await call(page, ID, 'next');
  await page.clock.runFor(100);
  assert.deepEqual(await rendered(), [0, 1], 'leaving and coming during the change');
  await page.clock.runFor(3000);
  assert.deepEqual(await rendered(), [1]);
  assert.deepEqual((await state(page, ID)).currentSlides, [1]);
});

test('only the slide on show, the slides beside it and a changing slide are laid out', async () => {
  // After each step: the slide on show and the slides laid out.
  const cases = [
    { count: 6, steps: ['next', 'next', 'prev', 'prev', 'prev'], shown: [1, 2, 1, 0, 5], laidOut: [[0, 1, 2], [1, 2, 3], [0, 1, 2], [0, 1, 5], [0, 4, 5]] },
    { count: 3, steps: ['next', 'prev', 'prev'], shown: [1, 0, 2], laidOut: [[0, 1, 2], [0, 1, 2], [0, 1, 2]] },
    { count: 2, steps: ['next', 'next'], shown: [1, 0], laidOut: [[0, 1], [0, 1]] }
  ];
  for (const { count, steps, shown, laidOut } of cases) {
    const page = await openLoaded(shared.browser, shared.site.url(`slides${count}.html`));
    const slides = () =>
      page.evaluate((id) => {
        const all = Array.from(document.getElementById(id).querySelectorAll('.slide'));
        return all.map((slide, i) => (slide.getClientRects().length > 0 ? i : -1)).filter((i) => i >= 0);
      }, ID);
    assert.deepEqual(await slides(), count === 6 ? [0, 1, 5] : laidOut[0], `${count} slides at the start`);
    for (const [k, step] of steps.entries()) {
      const before = await slides();
      await call(page, ID, step);
      const coming = (await state(page, ID)).current;
      assert.ok(before.includes(coming), `${count} slides, step ${k}: slide ${coming} laid out before its change`);
      await page.clock.runFor(3000);
      assert.equal((await state(page, ID)).current, shown[k]);
      assert.deepEqual(await slides(), laidOut[k], `${count} slides, step ${k} (${step})`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});
