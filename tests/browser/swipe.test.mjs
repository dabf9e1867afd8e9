// Touch and pen swipes across the slideshow change slides; a vertical swipe
// scrolls the page; a mouse drag does nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fixturePage, openLoaded, sharedBrowserAndSite, slidesOf, state } from './harness.mjs';

// Longer than any change of the built-in table takes.
const SETTLE = 3000;

const shared = sharedBrowserAndSite((site) => {
  // A page long enough to scroll, after one to go back to.
  const html = fixturePage([{ id: 'swipe', slides: slidesOf(['layout5', 'layout5', 'layout5']) }]);
  site.addPage('swipe.html', html.replace('</body>', '<div style="height: 2000px"></div>\n</body>'));
  site.addPage('before.html', '<!DOCTYPE html><title>before</title><link rel="icon" href="data:,">');
});

// Moves a pointer of the kind from one point to another in steps, with the
// button or finger down.
async function drag(page, pointer, [x0, y0], [x1, y1]) {
  const cdp = await page.context().newCDPSession(page);
  const at = (i) => ({ x: x0 + ((x1 - x0) * i) / 5, y: y0 + ((y1 - y0) * i) / 5 });
  if (pointer === 'touch') {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(0)] });
    for (let i = 1; i <= 5; i++) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(i)] });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    const mouse = { button: 'left', pointerType: pointer };
    await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at(0), ...mouse, clickCount: 1 });
    for (let i = 1; i <= 5; i++) {
      await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at(i), ...mouse, buttons: 1 });
    }
    await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at(5), ...mouse, clickCount: 1 });
  }
  await cdp.detach();
}

test('swipes across the slideshow', async (t) => {
  const cases = [
    { what: 'touch, right to left', pointer: 'touch', from: [600, 250], to: [400, 250], current: 1 },
    { what: 'touch, left to right', pointer: 'touch', from: [300, 250], to: [500, 250], current: 2 },
    { what: 'touch, just long enough', pointer: 'touch', from: [400, 250], to: [358, 262], current: 1 },
    { what: 'touch, too short', pointer: 'touch', from: [400, 250], to: [370, 250], current: 0 },
    { what: 'touch, more down than across', pointer: 'touch', from: [400, 200], to: [460, 280], current: 0 },
    { what: 'touch, up the page', pointer: 'touch', from: [400, 450], to: [410, 150], current: 0, scrolls: true },
    { what: 'pen, right to left', pointer: 'pen', from: [600, 250], to: [400, 250], current: 1 },
    { what: 'pen, left to right', pointer: 'pen', from: [300, 250], to: [500, 250], current: 2 },
    { what: 'mouse drag', pointer: 'mouse', from: [600, 250], to: [300, 250], current: 0 }
  ];
  for (const { what, pointer, from, to, current, scrolls = false } of cases) {
    const page = await openLoaded(shared.browser, shared.site.url('before.html'), {
      viewport: { width: 1000, height: 600 },
      contextOptions: { hasTouch: true }
    });
    t.after(() => page.context().close());
    await page.goto(shared.site.url('swipe.html'));
    await page.clock.runFor(1);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('swipe')).touchAction), 'pan-y');

    await drag(page, pointer, from, to);
    await page.clock.runFor(SETTLE);
    const now = await state(page, 'swipe');
    assert.equal(now.current, current, what);
    assert.deepEqual(now.currentSlides, [current], what);
    assert.equal((await page.evaluate(() => window.scrollY)) > 0, scrolls, `${what}: the page scrolled`);
    assert.equal(page.url(), shared.site.url('swipe.html'), `${what}: no step in the history`);
    assert.deepEqual(page.errors, [], what);
    await page.context().close();
  }
});
