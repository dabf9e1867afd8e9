// Access for every visitor: the demo page under axe-core, roles and names,
// the Tab order, arrows that work as buttons, and arrow keys on the focused
// container.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  call,
  fixturePage,
  holdIntervals,
  openLoaded,
  publishDemoFor,
  sharedBrowserAndSite,
  slidesOf,
  sourceDir,
  state
} from './harness.mjs';

// Longer than any change of the built-in table takes.
const SETTLE = 3000;

const shared = sharedBrowserAndSite();

async function open(t, name, slideshows, options) {
  const html = fixturePage(slideshows);
  const page = await openLoaded(shared.browser, shared.site.url(shared.site.addPage(`${name}.html`, html)), options);
  t.after(() => page.context().close());
  return page;
}

async function axeViolations(page) {
  await page.addScriptTag({ path: path.join(sourceDir, 'node_modules/axe-core/axe.min.js') });
  const results = await page.evaluate(() => window.axe.run());
  return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('axe-core finds no violation on the demo page, before and after changes', async (t) => {
  const demo = publishDemoFor(t, 'quiltane-demo-');
  if (!demo) {
    return;
  }
  // axe-core waits on timers of its own: this page keeps the real clock.
  // The autoplay timer is held and fired by the test.
  const context = await shared.browser.newContext();
  t.after(() => context.close());
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.addInitScript(holdIntervals);
  await page.goto(pathToFileURL(demo.page).href);
  await page.waitForSelector('#quiltane0.slideshow--loaded');
  assert.deepEqual(await axeViolations(page), [], 'after loading');

  // A change, an autoplay tick (the rotation control shows) and keyboard
  // focus on the container.
  await page.click('#quiltane0 .controls .next');
  await page.click('h1');
  await page.evaluate(() => window.__intervals[0].callback());
  await page.waitForFunction(() => !window.slideshowquiltane0.isAnimating);
  await page.keyboard.press('Tab');
  assert.equal(await page.isVisible('#quiltane0 .slideshow__rotation'), true);
  assert.deepEqual(await axeViolations(page), [], 'after changes');

  // A focus ring on everything Tab reaches, against the object's own
  // stylesheet (which turns the container's outline off). Widths may still
  // be in the arrows' transition.
  const ring = () =>
    page.evaluate(() => [document.activeElement.className, getComputedStyle(document.activeElement).outlineStyle]);
  const rings = [await ring()];
  for (let i = 0; i < 4; i++) {
    await page.keyboard.press('Tab');
    rings.push(await ring());
  }
  assert.deepEqual(rings, [
    ['slideshow slideshow--loaded', 'solid'],
    ['slideshow__rotation', 'solid'],
    ['button', 'auto'], // the browser's own ring
    ['prev', 'solid'],
    ['next', 'solid']
  ]);
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  assert.equal(await page.locator('main h1').textContent(), 'Quiltane demo');
  assert.equal(await page.locator('main #quiltane0').count(), 1);
  assert.deepEqual(errors, []);
});

// Roles, names and reachability of one slideshow, read in the page.
function accessState(page, id) {
  return page.evaluate((id) => {
    const el = document.getElementById(id);
    const attributes = (element, names) => Object.fromEntries(names.map((name) => [name, element.getAttribute(name)]));
    return {
      container: attributes(el, ['role', 'aria-roledescription', 'aria-label', 'tabindex']),
      slides: Array.from(el.querySelectorAll('.slide')).map((slide) => ({
        ...attributes(slide, ['role', 'aria-roledescription', 'aria-label', 'aria-hidden']),
        inert: slide.inert,
        imagesHidden: slide.querySelector('.slide-imgwrap').getAttribute('aria-hidden')
      })),
      arrows: ['prev', 'next'].map((name) =>
        attributes(el.querySelector('.controls .' + name), ['role', 'tabindex', 'aria-label'])
      )
    };
  }, id);
}

test('roles and names hold after every change, and only the current slide is reachable', async (t) => {
  const page = await open(t, 'roles', [{ id: 'roles', slides: slidesOf(['layout1', 'layout4', 'layout7']) }]);
  // Each step ends with current as shown.
  const steps = [
    { step: null, current: 0 },
    { step: 'next', current: 1 },
    { step: 'next', current: 2 },
    { step: 'next', current: 0 },
    { step: 'prev', current: 2 }
  ];
  for (const { step, current } of steps) {
    const when = step ? `${step} to ${current}` : 'at start';
    if (step) {
      await call(page, 'roles', step);
      // The leaving slide goes out of reach at once, the coming one comes
      // into reach when it shows.
      const leaving = await accessState(page, 'roles');
      assert.deepEqual(leaving.slides.map((s) => s.inert), [true, true, true], `${when}, while the slide leaves`);
      await page.clock.runFor(260);
      const coming = await accessState(page, 'roles');
      assert.deepEqual(coming.slides.map((s) => s.inert), [0, 1, 2].map((i) => i !== current), `${when}, once it shows`);
      await page.clock.runFor(SETTLE);
    }
    const now = await accessState(page, 'roles');
    assert.deepEqual(now.container, {
      role: 'region',
      'aria-roledescription': 'carousel',
      'aria-label': 'Slideshow',
      tabindex: '0'
    });
    assert.deepEqual(
      now.slides,
      [0, 1, 2].map((i) => ({
        role: 'group',
        'aria-roledescription': 'slide',
        'aria-label': `${i + 1} of 3`,
        'aria-hidden': i === current ? null : 'true',
        inert: i !== current,
        imagesHidden: 'true'
      })),
      when
    );
    assert.deepEqual(now.arrows, [
      { role: 'button', tabindex: '0', 'aria-label': 'Previous slide' },
      { role: 'button', tabindex: '0', 'aria-label': 'Next slide' }
    ]);
    // What assistive technology is given: one slide, by its name.
    const groups = page.locator('#roles').getByRole('group');
    assert.equal(await groups.count(), 1, when);
    assert.equal(await groups.getAttribute('aria-label'), `${current + 1} of 3`, when);
    assert.deepEqual((await state(page, 'roles')).currentSlides, [current], when);
  }
});

test('a slideshow with one slide is described but offers nothing to press', async (t) => {
  const page = await open(t, 'single', [{ id: 'single', slides: slidesOf(['layout5']) }]);
  const now = await accessState(page, 'single');
  assert.deepEqual(now.container, { role: 'region', 'aria-roledescription': 'carousel', 'aria-label': 'Slideshow', tabindex: null });
  assert.equal(now.slides[0]['aria-label'], '1 of 1');
  assert.equal(now.slides[0].inert, false);
  assert.deepEqual(now.arrows, [
    { role: null, tabindex: null, 'aria-label': null },
    { role: null, tabindex: null, 'aria-label': null }
  ]);
  assert.deepEqual(page.errors, []);
});

// Where Tab lands, read in the page.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const slideshow = element.closest('.slideshow');
    const slide = element.closest('.slide');
    return {
      slideshow: slideshow ? slideshow.id : null,
      what: element.classList.contains('slideshow') ? 'container' : element.className,
      name: element.getAttribute('aria-label') || element.textContent.trim(),
      visible: element.checkVisibility({ opacityProperty: true, visibilityProperty: true }),
      inHiddenSlide: Boolean(slide && !slide.classList.contains('slide--current'))
    };
  });
}

test('Tab walks two slideshows through visible, named controls only', async (t) => {
  // The second one has autoplay: its rotation control shows from the first
  // tick on, first inside it.
  const page = await open(t, 'walk', [
    { id: 'first', slides: slidesOf(['layout5', 'layout5', 'layout5']) },
    { id: 'second', slides: slidesOf(['layout5', 'layout5']), interval: 1 }
  ]);
  // Ticks at 1, 2 and 3 s; the change that the last one starts shows its
  // slide after 300 ms.
  await call(page, 'first', 'next');
  await page.clock.runFor(SETTLE + 400);
  assert.equal((await state(page, 'second')).current, 1, 'the second one turned by itself');

  const expected = [
    ['first', 'container', 'Slideshow'],
    ['first', 'button', 'Read More'],
    ['first', 'prev', 'Previous slide'],
    ['first', 'next', 'Next slide'],
    ['second', 'container', 'Slideshow'],
    ['second', 'slideshow__rotation', 'Start slide rotation'],
    ['second', 'button', 'Read More'],
    ['second', 'prev', 'Previous slide'],
    ['second', 'next', 'Next slide']
  ];
  const walked = [];
  for (let i = 0; i < expected.length + 1; i++) {
    await page.keyboard.press('Tab');
    const stop = await focused(page);
    if (stop.slideshow === null) {
      break;
    }
    assert.equal(stop.visible, true, `stop ${i}: ${stop.what}`);
    assert.equal(stop.inHiddenSlide, false, `stop ${i}: ${stop.what}`);
    walked.push([stop.slideshow, stop.what, stop.name]);
  }
  // Focus on the second one stopped its rotation, hence the control's name.
  assert.deepEqual(walked, expected);
  // The fixture's stylesheet and one of the runtime's for both slideshows.
  assert.equal(await page.evaluate(() => document.querySelectorAll('style').length), 2);
});

test("Enter and Space on an arrow act as a click, with the page's click handlers", async (t) => {
  const cases = [
    { arrow: 'prev', key: 'Enter', current: 2 },
    { arrow: 'prev', key: 'Space', current: 2 },
    { arrow: 'next', key: 'Enter', current: 1 },
    { arrow: 'next', key: 'Space', current: 1 }
  ];
  for (const { arrow, key, current } of cases) {
    const page = await open(t, 'press', [{ id: 'press', slides: slidesOf(['layout5', 'layout5', 'layout5']) }], {
      viewport: { width: 1000, height: 300 }
    });
    // The page's own handler beside the start-up statement's one.
    await page.evaluate((arrow) => {
      window.clicks = 0;
      window.$(`#press .controls .${arrow}`).click(() => window.clicks++);
    }, arrow);
    await page.focus(`#press .controls .${arrow}`);
    const scrolled = await page.evaluate(() => window.scrollY);
    await page.keyboard.press(key);
    const what = `${key} on ${arrow}`;
    assert.equal((await state(page, 'press')).current, current, what);
    assert.equal(await page.evaluate(() => window.clicks), 1, what);
    await page.clock.runFor(SETTLE);
    // The browser scrolls smoothly: by now it would have.
    assert.equal(await page.evaluate(() => window.scrollY), scrolled, `${what}: the page did not scroll`);
    assert.deepEqual((await state(page, 'press')).currentSlides, [current], what);
    await page.context().close();
  }
});

test('after Tab to the container the arrow keys change slides', async (t) => {
  const page = await open(t, 'tabkeys', [{ id: 'tabkeys', slides: slidesOf(['layout5', 'layout6', 'layout7']) }]);
  await page.keyboard.press('Tab');
  assert.equal((await focused(page)).what, 'container');
  for (const [key, current] of [['ArrowRight', 1], ['ArrowRight', 2], ['ArrowLeft', 1]]) {
    await page.keyboard.press(key);
    assert.equal((await state(page, 'tabkeys')).current, current, key);
    await page.clock.runFor(SETTLE);
  }
  assert.equal((await focused(page)).what, 'container', 'focus stayed');
});

test('focus in a slide that leaves moves to the container', async (t) => {
  const page = await open(t, 'leave', [{ id: 'leave', slides: slidesOf(['layout5', 'layout5']) }]);
  await page.focus('#leave .slide--current .button');
  await page.keyboard.press('ArrowRight');
  await page.clock.runFor(SETTLE);
  assert.equal((await focused(page)).what, 'container');
  // ... so that the keys still work.
  await page.keyboard.press('ArrowRight');
  assert.equal((await state(page, 'leave')).current, 0);
});
