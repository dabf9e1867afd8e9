// Autoplay that the visitor controls: it waits under the pointer and while
// the page is hidden, keyboard focus stops it until the rotation control
// starts it again, and reduced motion turns changes into short fades.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { call, fixturePage, imageTransforms, openLoaded, sharedBrowserAndSite, slidesOf, state } from './harness.mjs';

// Longer than any change of the built-in table takes.
const SETTLE = 3000;
// The timer of an m_Interval of 1.
const TICK = 1000;
const CONTROL = '.slideshow__rotation';

const shared = sharedBrowserAndSite();

async function open(t, name, slideshows, options) {
  const html = fixturePage(slideshows);
  const page = await openLoaded(shared.browser, shared.site.url(shared.site.addPage(`${name}.html`, html)), options);
  t.after(() => page.context().close());
  return page;
}

// Three quick slides (a change takes under 900 ms) turning every second.
function quickShow(id) {
  return { id, slides: slidesOf(['layout5', 'layout5', 'layout5']), interval: 1 };
}

// What the visitor and assistive technology are shown of the rotation.
function rotation(page, id) {
  return page.evaluate(
    ([id, selector]) => {
      const el = document.getElementById(id);
      const control = el.querySelector(selector);
      return {
        current: window['slideshow' + id].current,
        control: control.hidden ? 'hidden' : control.getAttribute('aria-label'),
        live: el.getAttribute('aria-live'),
        first: el.firstElementChild === control
      };
    },
    [id, CONTROL]
  );
}

test('autoplay skips its ticks under the pointer and goes on when it leaves', async (t) => {
  const page = await open(t, 'hover', [quickShow('hover')]);
  assert.deepEqual(await rotation(page, 'hover'), { current: 0, control: 'hidden', live: 'polite', first: true });

  await page.mouse.move(400, 250);
  await page.clock.runFor(3 * TICK);
  // The first tick, skipped or not, shows the control.
  assert.deepEqual(await rotation(page, 'hover'), { current: 0, control: 'Stop slide rotation', live: 'off', first: true });

  // The visitor's own click acts under the pointer, of course.
  await page.click('#hover .controls .next');
  await page.clock.runFor(SETTLE);
  assert.equal((await state(page, 'hover')).current, 1);

  await page.mouse.move(900, 700);
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'hover')).current, 2, 'one tick after the pointer left');
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'hover')).current, 0);
  assert.deepEqual(page.errors, []);
});

test('keyboard focus stops rotation until the rotation control starts it, also with focus on it', async (t) => {
  const page = await open(t, 'focus', [quickShow('focus')]);
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'focus')).current, 1);
  await page.clock.runFor(TICK - 100);

  await page.keyboard.press('Tab');
  const stopped = { current: 1, control: 'Start slide rotation', live: 'polite', first: true };
  assert.deepEqual(await rotation(page, 'focus'), stopped, 'focus on the container');
  await page.clock.runFor(3 * TICK);
  assert.deepEqual(await rotation(page, 'focus'), stopped);

  // Focus leaves the slideshow: rotation stays stopped.
  for (let i = 0; i < 5; i++) {
    await page.keyboard.press('Tab');
  }
  assert.equal(await page.evaluate(() => document.getElementById('focus').contains(document.activeElement)), false);
  await page.clock.runFor(3 * TICK);
  assert.deepEqual(await rotation(page, 'focus'), stopped, 'after focus left');

  // Back to the control, first in the slideshow, and start it there.
  await page.keyboard.press('Shift+Tab');
  await page.focus(`#focus ${CONTROL}`);
  await page.keyboard.press('Enter');
  assert.deepEqual(await rotation(page, 'focus'), { current: 1, control: 'Stop slide rotation', live: 'off', first: true });
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'focus')).current, 2, 'turning with focus on the control');

  await page.keyboard.press('Space');
  assert.deepEqual(await rotation(page, 'focus'), { ...stopped, current: 2 }, 'stopped by Space');
  await page.clock.runFor(3 * TICK);
  assert.equal((await state(page, 'focus')).current, 2);

  // Stopped, the visitor's keys and the page's own calls still act.
  await page.keyboard.press('ArrowRight');
  assert.equal((await state(page, 'focus')).current, 0);
  await page.clock.runFor(SETTLE);
  await call(page, 'focus', 'next');
  assert.equal((await state(page, 'focus')).current, 1);
  assert.deepEqual(page.errors, []);
});

test('mouse clicks: an arrow does not stop rotation, the control stops and starts it', async (t) => {
  const page = await open(t, 'mouse', [quickShow('mouse')]);
  await page.click('#mouse .controls .next');
  await page.mouse.move(900, 700);
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'mouse')).current, 2, 'the click and then one tick');

  await page.clock.runFor(TICK - 100);
  await page.click(`#mouse ${CONTROL}`);
  await page.mouse.move(900, 700);
  await page.clock.runFor(3 * TICK);
  assert.deepEqual(await rotation(page, 'mouse'), { current: 2, control: 'Start slide rotation', live: 'polite', first: true });
  // Stopped, the arrows' click handlers still act.
  await page.click('#mouse .controls .prev');
  assert.equal((await state(page, 'mouse')).current, 1);
  await page.clock.runFor(SETTLE);

  await page.click(`#mouse ${CONTROL}`);
  await page.mouse.move(900, 700);
  await page.clock.runFor(TICK);
  assert.deepEqual(await rotation(page, 'mouse'), { current: 2, control: 'Stop slide rotation', live: 'off', first: true });
});

test('the page gets its own setInterval back once the start-up statements have run', async (t) => {
  const page = await open(t, 'own', [quickShow('own'), { ...quickShow('other'), interval: 0 }], {
    initScript: () => {
      window.__ownSetInterval = window.setInterval;
    }
  });
  await page.clock.runFor(10);
  assert.equal(await page.evaluate(() => window.setInterval === window.__ownSetInterval), true);
  // A timer the page starts later is not taken for autoplay: its calls act
  // under the pointer.
  await page.evaluate(() => setInterval(() => window.slideshowother.next(), 1000));
  await page.mouse.move(400, 750);
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'other')).current, 1);
  assert.equal((await state(page, 'own')).current, 1, 'the start-up timer of the first');
});

test('no tick acts while the page is hidden, and none piles up for its return', async (t) => {
  const page = await open(t, 'hidden', [quickShow('hidden')]);
  const setVisibility = (visibility) =>
    page.evaluate((visibility) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => visibility === 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    }, visibility);

  await setVisibility('hidden');
  await page.clock.runFor(5 * TICK);
  assert.deepEqual(await rotation(page, 'hidden'), { current: 0, control: 'Stop slide rotation', live: 'off', first: true });
  assert.deepEqual((await state(page, 'hidden')).currentSlides, [0]);

  await setVisibility('visible');
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'hidden')).current, 1, 'one change after the return');
  await page.clock.runFor(TICK);
  assert.equal((await state(page, 'hidden')).current, 2);
});

test('with reduced motion a change is a fade without movement, settled within 250 ms', async (t) => {
  const layouts = ['layout1', 'layout2', 'layout3', 'layout4', 'layout5', 'layout6', 'layout7', 'layout0'];
  const page = await open(t, 'reduced', [{ id: 'reduced', slides: slidesOf(layouts) }], {
    contextOptions: { reducedMotion: 'reduce' }
  });
  // Where the incoming phase of each entry leaves its images: all but the
  // card stack's fan without inline transform.
  const none = () => ({});
  const rest = {
    layout1: none,
    layout2: none,
    layout3: (index) => (index === 0 ? {} : { rotateZ: 6 * index }),
    layout4: none,
    layout5: none,
    layout6: none,
    layout7: none,
    layout0: none
  };
  const moves = (images) => images.map(({ opacity, ...transform }) => transform); // eslint-disable-line no-unused-vars

  for (let step = 1; step <= layouts.length; step++) {
    const coming = step % layouts.length;
    const layout = layouts[coming];
    const leavingBefore = moves(await imageTransforms(page, 'reduced', step - 1));
    await call(page, 'reduced', 'next');
    const atStart = await imageTransforms(page, 'reduced', coming);
    assert.deepEqual(moves(atStart), atStart.map((_, index) => rest[layout](index)), `${layout} at its start`);
    await page.clock.runFor(100);
    const halfway = await imageTransforms(page, 'reduced', coming);
    assert.ok(halfway.every((image) => image.opacity > 0 && image.opacity < 1), `${layout} fades in`);

    await page.clock.runFor(150);
    const now = await state(page, 'reduced');
    assert.equal(now.isAnimating, false, `${layout} settled`);
    assert.deepEqual(now.currentSlides, [coming], `${layout} settled`);
    const atEnd = await imageTransforms(page, 'reduced', coming);
    assert.deepEqual(moves(atEnd), moves(atStart), `${layout}: no movement`);
    assert.ok(atEnd.every((image) => image.opacity === 1), layout);
    assert.deepEqual(moves(await imageTransforms(page, 'reduced', step - 1)), leavingBefore, 'the leaving slide stays put');
  }

  // The setting is read at every change.
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await call(page, 'reduced', 'next');
  await page.clock.runFor(250);
  assert.equal((await state(page, 'reduced')).isAnimating, true, 'animated again');
  await page.clock.runFor(SETTLE);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await call(page, 'reduced', 'prev');
  await page.clock.runFor(250);
  assert.deepEqual(await state(page, 'reduced'), { loaded: true, currentSlides: [0], current: 0, isAnimating: false });
  assert.deepEqual(page.errors, []);
});

test('with reduced motion autoplay starts stopped until the visitor starts it', async (t) => {
  const page = await open(t, 'still', [quickShow('still')], { contextOptions: { reducedMotion: 'reduce' } });
  await page.clock.runFor(3 * TICK);
  assert.deepEqual(await rotation(page, 'still'), { current: 0, control: 'Start slide rotation', live: 'polite', first: true });

  await page.focus(`#still ${CONTROL}`);
  await page.keyboard.press('Enter');
  await page.clock.runFor(TICK);
  assert.deepEqual(await rotation(page, 'still'), { current: 1, control: 'Stop slide rotation', live: 'off', first: true });
});
