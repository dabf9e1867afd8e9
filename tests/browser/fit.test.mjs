// The published page on a phone and on a wide screen: the slideshow whole
// and in proportion, no sideways scrolling, centred when there is room;
// --fixed keeps the host's placement at one to one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { buildDir, launchBrowser, openPage, publishDemoFor } from './harness.mjs';

// The demo's one object is 900 × 560 at 20,20.
const WIDTH = 900;
const HEIGHT = 560;

function measure(page) {
  return page.evaluate(() => {
    const box = document.getElementById('quiltane0').getBoundingClientRect();
    const root = document.documentElement;
    return {
      left: box.left,
      right: box.right,
      top: box.top,
      width: box.width,
      height: box.height,
      viewport: root.clientWidth,
      scrollWidth: root.scrollWidth
    };
  });
}

function assertWholeAndInProportion(m, label) {
  assert.ok(m.left >= -0.5 && m.right <= m.viewport + 0.5, `${label}: the slideshow lies in the window (${m.left}..${m.right} of ${m.viewport})`);
  assert.ok(Math.abs(m.width / m.height - WIDTH / HEIGHT) < 0.01, `${label}: proportions ${m.width} × ${m.height}`);
  assert.ok(m.scrollWidth <= m.viewport, `${label}: no sideways scrolling (${m.scrollWidth} > ${m.viewport})`);
}

test('the published page fits a phone and centres on a wide screen', async (t) => {
  const demo = publishDemoFor(t, 'quiltane-fit-');
  if (!demo) {
    return;
  }
  const { out } = demo;
  const browser = await launchBrowser();
  t.after(() => browser.close());

  const phone = await openPage(browser, pathToFileURL(demo.page).href, { viewport: { width: 375, height: 667 } });
  const small = await measure(phone);
  assertWholeAndInProportion(small, '375 × 667');
  assert.ok(Math.abs(small.width - 375) < 1, `the slideshow takes the phone's width, not ${small.width}`);
  // Nothing but the page area below the slideshow: its scaled height.
  const pageHeight = await phone.evaluate(() => document.getElementById('quiltane-page').getBoundingClientRect().height);
  assert.ok(Math.abs(pageHeight - small.height) < 1, `page area ${pageHeight} high for a slideshow ${small.height} high`);

  // Turned to a wider window, the page measures again.
  await phone.evaluate(() => {
    window.resized = new Promise((resolve) => window.addEventListener('resize', resolve, { once: true }));
  });
  await phone.setViewportSize({ width: 600, height: 800 });
  await phone.evaluate(() => window.resized);
  const turned = await measure(phone);
  assertWholeAndInProportion(turned, '600 × 800');
  assert.ok(Math.abs(turned.width - 600) < 1, `after the resize ${turned.width} wide`);
  assert.deepEqual(phone.errors, []);

  const wide = await openPage(browser, pathToFileURL(demo.page).href, { viewport: { width: 1920, height: 1080 } });
  const large = await measure(wide);
  assertWholeAndInProportion(large, '1920 × 1080');
  assert.equal(large.width, WIDTH, 'one to one where there is room');
  assert.ok(Math.abs(large.left - (large.viewport - large.right)) <= 1, `centred: ${large.left} left, ${large.viewport - large.right} right`);
  assert.deepEqual(wide.errors, []);

  // --fixed: the object at its place at one to one, even on the phone.
  const fixedPage = path.join(out, 'fixed.html');
  execFileSync(path.join(buildDir, 'quiltane'),
    ['publish', path.join(out, 'demo.qtn'), out, '--page', 'fixed.html', '--fixed', '--folder', 'jpg|images', '--folder', 'js|js'],
    { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  const fixed = await openPage(browser, pathToFileURL(fixedPage).href, { viewport: { width: 375, height: 667 } });
  const kept = await measure(fixed);
  assert.equal(kept.width, WIDTH);
  assert.equal(kept.height, HEIGHT);
  assert.equal(kept.left, 20, 'at the host\'s place');
});
