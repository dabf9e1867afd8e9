// Changing slides: next and prev with wrapping, the navigation lock, the
// arrow keys, the wait before the incoming phase, the fallback entry, a slide
// that is come back to while it leaves, several slideshows, autoplay.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  call,
  fixturePage,
  imageTransforms,
  openLoaded,
  sharedBrowserAndSite,
  slidesOf,
  START_TIME,
  state
} from './harness.mjs';

// Longer than any change of the built-in table takes.
const SETTLE = 3000;

const shared = sharedBrowserAndSite();

async function open(t, name, slideshows) {
  const page = await openLoaded(shared.browser, shared.site.url(shared.site.addPage(`${name}.html`, fixturePage(slideshows))));
  t.after(() => page.context().close());
  return page;
}

test('next and prev go round from the last slide to the first and back', async (t) => {
  const cases = [
    { layouts: ['layout1', 'layout7'], steps: ['next', 'next', 'prev'], shown: [1, 0, 1] },
    { layouts: ['layout1', 'layout2', 'layout3'], steps: ['prev', 'prev', 'next', 'next', 'next'], shown: [2, 1, 2, 0, 1] }
  ];
  for (const { layouts, steps, shown } of cases) {
    const id = 'round' + layouts.length;
    const page = await open(t, id, [{ id, slides: slidesOf(layouts) }]);
    for (const [i, step] of steps.entries()) {
      await call(page, id, step);
      await page.clock.runFor(SETTLE);
      const now = await state(page, id);
      assert.equal(now.current, shown[i], `${layouts.length} slides, step ${i} (${step})`);
      assert.deepEqual(now.currentSlides, [shown[i]], `${layouts.length} slides, step ${i} (${step})`);
    }
    assert.deepEqual(page.errors, []);
  }
});

test('a request during a change is dropped, one after its incoming phase runs', async (t) => {
  const page = await open(t, 'lock', [{ id: 'lock', slides: slidesOf(['layout1', 'layout1', 'layout1']) }]);
  await call(page, 'lock', 'next');
  await page.clock.runFor(100);
  await call(page, 'lock', 'next');
  await page.click('#lock .controls .prev');
  assert.equal((await state(page, 'lock')).current, 1);

  // The incoming phase of four layout1 images: 150 ms wait, 3 × 80 ms item
  // delay, 700 ms, plus up to one frame before the engine starts.
  await page.clock.runFor(1050 - 100);
  assert.equal((await state(page, 'lock')).isAnimating, true);
  await page.clock.runFor(150);
  assert.equal((await state(page, 'lock')).isAnimating, false);

  // The outgoing phase of slide 0 (1440 ms) still runs: the lock is free.
  await call(page, 'lock', 'next');
  assert.equal((await state(page, 'lock')).current, 2);
  await page.clock.runFor(SETTLE);
  assert.deepEqual((await state(page, 'lock')).currentSlides, [2]);
});

test('a coming slide without pictures frees the lock after its phase', async (t) => {
  // As the markup writes a slide of an unknown layout kind: layout0, no images.
  const slides = [...slidesOf(['layout5']), { layout: 'layout0', images: [] }];
  const page = await open(t, 'bare', [{ id: 'bare', slides }]);
  await call(page, 'bare', 'next');
  // 150 ms wait and the 700 ms of layout1's incoming phase, plus a frame.
  await page.clock.runFor(840);
  assert.equal((await state(page, 'bare')).isAnimating, true);
  await page.clock.runFor(40);
  assert.equal((await state(page, 'bare')).isAnimating, false);
  await call(page, 'bare', 'next');
  await page.clock.runFor(SETTLE);
  assert.deepEqual((await state(page, 'bare')).currentSlides, [0]);
  assert.deepEqual(page.errors, []);
});

test('arrow keys on the container change slides, other keys do nothing', async (t) => {
  const cases = [
    { key: 'ArrowRight', current: 1 },
    { key: 'ArrowLeft', current: 2 },
    { key: 'ArrowUp', current: 0 },
    { key: 'ArrowDown', current: 0 },
    { key: 'Enter', current: 0 },
    { key: 'a', current: 0 },
    { key: '%', current: 0 }, // 37 is also the character code of "%"
    { key: "'", current: 0 } // ... and 39 that of the apostrophe
  ];
  for (const { key, current } of cases) {
    const page = await open(t, 'keys', [{ id: 'keys', slides: slidesOf(['layout1', 'layout4', 'layout5']) }]);
    await page.press('#keys .slide--current .button', key);
    const now = await state(page, 'keys');
    assert.equal(now.current, current, key);
    assert.equal(now.isAnimating, current !== 0, key);
    await page.context().close();
  }
});

test('a key event without keyCode falls back to which; keys outside the container do nothing', async (t) => {
  const page = await open(t, 'which', [{ id: 'which', slides: slidesOf(['layout1', 'layout4', 'layout5']) }]);
  const press = (selector, codes) =>
    page.evaluate(
      ([selector, codes]) => {
        const event = new KeyboardEvent('keydown', { bubbles: true });
        Object.defineProperty(event, 'keyCode', { value: codes.keyCode });
        Object.defineProperty(event, 'which', { value: codes.which });
        document.querySelector(selector).dispatchEvent(event);
      },
      [selector, codes]
    );
  await press('body', { keyCode: 39, which: 39 });
  assert.equal((await state(page, 'which')).current, 0);
  await press('#which', { keyCode: 0, which: 37 });
  assert.equal((await state(page, 'which')).current, 2);
  await page.clock.runFor(SETTLE);
  await press('#which', { keyCode: undefined, which: 39 });
  assert.equal((await state(page, 'which')).current, 0);
});

test('the coming slide appears after the wait of its entry', async (t) => {
  // Each step goes to the next slide; the wait is that of the coming one.
  const cases = [
    { layout: 'layout4', wait: 250 },
    { layout: 'layout5', wait: 300 },
    { layout: 'layout6', wait: 400 },
    { layout: 'layout7', wait: 250 },
    { layout: 'layout2', wait: 150 },
    { layout: 'layout3', wait: 150 },
    { layout: 'layout1', wait: 150 },
    { layout: 'layout0', wait: 150 },
    { layout: '', wait: 150 }
  ];
  const slides = slidesOf(['layout1', ...cases.map((c) => c.layout)]);
  const page = await open(t, 'waits', [{ id: 'waits', slides }]);
  for (const [i, { layout, wait }] of cases.entries()) {
    await call(page, 'waits', 'next');
    await page.clock.runFor(wait - 1);
    assert.deepEqual((await state(page, 'waits')).currentSlides, [i], `coming ${layout || 'no entry'}, at ${wait - 1} ms`);
    await page.clock.runFor(1);
    assert.deepEqual((await state(page, 'waits')).currentSlides, [i, i + 1], `coming ${layout || 'no entry'}, at ${wait} ms`);
    await page.clock.runFor(SETTLE);
  }
});

test('a slide whose data-layout names no entry moves as layout1', async (t) => {
  for (const layout of ['layout0', 'layout8', '', 'toString']) {
    const slides = slidesOf([layout, 'layout5', 'layout5']);
    const page = await open(t, 'unknown', [{ id: 'unknown', slides }]);
    await call(page, 'unknown', 'next');
    await page.clock.runFor(SETTLE);
    // layout1 going next: out to the left by the full width, tilted -15..0.
    for (const image of await imageTransforms(page, 'unknown', 0)) {
      assert.equal(image.translateX, -800, `leaving ${layout || 'no entry'}`);
      assert.ok(Number.isInteger(image.rotateZ) && image.rotateZ >= -15 && image.rotateZ <= 0, `leaving ${layout}`);
      assert.equal(image.opacity, 0);
    }
    // ... and coming back from the right to the layout1 end state, at rest.
    await call(page, 'unknown', 'prev');
    await page.clock.runFor(SETTLE);
    for (const image of await imageTransforms(page, 'unknown', 0)) {
      assert.deepEqual(image, { opacity: 1 }, `coming ${layout || 'no entry'}`);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('going back to a slide while it still leaves keeps it on show', async (t) => {
  // Slide 0 (layout1, six images) leaves for 1200 + 5 × 80 ms; slide 1
  // (layout5) is in after 300 + 500 + 3 × 20 ms, which frees the lock.
  const slides = slidesOf(['layout1', 'layout5', 'layout5']);
  slides[0].images.push('images/red.svg', 'images/blue.svg');
  const page = await open(t, 'back', [{ id: 'back', slides }]);
  await call(page, 'back', 'next');
  await page.clock.runFor(1000);
  assert.equal((await state(page, 'back')).isAnimating, false);
  await call(page, 'back', 'prev');
  await page.clock.runFor(SETTLE);
  const now = await state(page, 'back');
  assert.equal(now.current, 0);
  assert.deepEqual(now.currentSlides, [0]);

  // Leaving for good still takes the class away.
  await call(page, 'back', 'next');
  await page.clock.runFor(SETTLE);
  assert.deepEqual((await state(page, 'back')).currentSlides, [1]);
});

test('two slideshows on one page keep their own slide, lock and size', async (t) => {
  const page = await open(t, 'pair', [
    { id: 'big', slides: slidesOf(['layout7', 'layout7', 'layout7']) },
    { id: 'small', slides: slidesOf(['layout7', 'layout7']), width: 400, height: 300 }
  ]);
  await page.click('#big .controls .next');
  await page.clock.runFor(100);
  assert.deepEqual(await state(page, 'small'), { loaded: true, currentSlides: [0], current: 0, isAnimating: false });

  // A change of the first does not lock the second.
  await page.click('#small .controls .prev');
  await page.press('#small .slide--current .button', 'ArrowRight');
  await page.clock.runFor(SETTLE);
  assert.deepEqual((await state(page, 'big')).currentSlides, [1]);
  assert.deepEqual((await state(page, 'small')).currentSlides, [1]);

  // Percentages are of each one's own container.
  assert.ok((await imageTransforms(page, 'big', 0)).every((image) => image.translateX === -800));
  assert.ok((await imageTransforms(page, 'small', 0)).every((image) => image.translateX === 400));
});

test('autoplay changes slide at every interval', async (t) => {
  const page = await open(t, 'autoplay', [{ id: 'autoplay', slides: slidesOf(['layout1', 'layout2', 'layout3']), interval: 3 }]);
  // The start-up statements ran when the page loaded, at START_TIME + 1000;
  // openLoaded moved the clock on a little.
  const moved = (await page.evaluate(() => Date.now())) - (START_TIME + 1000);
  await page.clock.runFor(3000 - 1 - moved);
  assert.deepEqual(await state(page, 'autoplay'), { loaded: true, currentSlides: [0], current: 0, isAnimating: false });
  await page.clock.runFor(1);
  assert.equal((await state(page, 'autoplay')).current, 1);
  await page.clock.runFor(2999);
  assert.equal((await state(page, 'autoplay')).current, 1);
  await page.clock.runFor(1);
  assert.equal((await state(page, 'autoplay')).current, 2);
});
