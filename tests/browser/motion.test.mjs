// How images move: the outgoing motion by direction, the start state of the
// incoming images, and container sizes after a window resize.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  call,
  fixturePage,
  imageTransforms,
  instrument,
  openLoaded,
  openPage,
  sharedBrowserAndSite,
  slidesOf,
  state,
  waitLoaded
} from './harness.mjs';

const SETTLE = 3000;
const FRAME = 16;

const shared = sharedBrowserAndSite();

// Slide 0 has the layout under test; prev from it goes to the last slide.
async function open(t, id, layouts, options = {}) {
  const html = fixturePage([{ id, slides: slidesOf(layouts, 4) }]);
  const page = await openLoaded(shared.browser, shared.site.url(shared.site.addPage(`${id}.html`, html)), options);
  t.after(() => page.context().close());
  return page;
}

test('leaving images move by direction, one after another', async (t) => {
  // The container is 800 × 500 pixels.
  const cases = [
    { layout: 'layout1', direction: 'next', axis: 'translateX', end: -800, order: [0, 1, 2, 3], step: 80, tilt: [-15, 0] },
    { layout: 'layout1', direction: 'prev', axis: 'translateX', end: 800, order: [3, 2, 1, 0], step: 80, tilt: [0, 15] },
    { layout: 'layout4', direction: 'next', axis: 'translateY', end: 300, order: [0, 1, 2, 3], step: 50 },
    { layout: 'layout4', direction: 'prev', axis: 'translateY', end: -300, order: [3, 2, 1, 0], step: 50 },
    { layout: 'layout7', direction: 'next', axis: 'translateX', end: -800, order: [0, 1, 2, 3], step: 40 },
    { layout: 'layout7', direction: 'prev', axis: 'translateX', end: 800, order: [3, 2, 1, 0], step: 40 }
  ];
  for (const { layout, direction, axis, end, order, step, tilt } of cases) {
    const what = `${layout} ${direction}`;
    const page = await open(t, 'out', [layout, 'layout5', 'layout5']);
    await call(page, 'out', direction);

    // The moment each image starts to move, sampled every half frame.
    const started = [];
    for (let time = 0; started.filter((s) => s !== undefined).length < 4 && time < 1000; time += FRAME / 2) {
      const images = await imageTransforms(page, 'out', 0);
      images.forEach((image, i) => {
        if (started[i] === undefined && image[axis] !== 0 && image[axis] !== undefined) {
          started[i] = time;
        }
      });
      await page.clock.runFor(FRAME / 2);
    }
    for (let k = 1; k < order.length; k++) {
      const gap = started[order[k]] - started[order[k - 1]];
      assert.ok(Math.abs(gap - step) <= FRAME, `${what}: image ${order[k]} starts ${gap} ms after image ${order[k - 1]}`);
    }

    await page.clock.runFor(SETTLE);
    for (const image of await imageTransforms(page, 'out', 0)) {
      assert.equal(image[axis], end, what);
      assert.equal(image.opacity, 0, what);
      if (tilt) {
        assert.ok(Number.isInteger(image.rotateZ) && image.rotateZ >= tilt[0] && image.rotateZ <= tilt[1], `${what}: tilt ${image.rotateZ}`);
      } else {
        assert.equal(image.rotateZ, undefined, what);
      }
    }
    await page.context().close();
  }
});

test('coming images start from their reset state, written in pixels', async (t) => {
  const cases = [
    { layout: 'layout1', direction: 'next', start: /^ translateX\(800px\) rotateZ\((-?\d+)deg\)$/, tilt: [0, 15] },
    { layout: 'layout1', direction: 'prev', start: /^ translateX\(-800px\) rotateZ\((-?\d+)deg\)$/, tilt: [-15, 0] },
    { layout: 'layout2', direction: 'prev', start: /^ translateX\(-800px\) rotateZ\((-?\d+)deg\)$/, tilt: [-90, 0] },
    { layout: 'layout3', direction: 'next', start: /^ translateX\(-80px\) rotateZ\(0deg\)$/ },
    { layout: 'layout4', direction: 'next', start: /^ translateY\(-300px\)$/ },
    { layout: 'layout4', direction: 'prev', start: /^ translateY\(300px\)$/ },
    { layout: 'layout5', direction: 'prev', start: /^ scale\(0.5\)$/ },
    { layout: 'layout7', direction: 'next', start: /^ translateX\(800px\) rotateZ\((-?\d+)deg\)$/, tilt: [0, 25] }
  ];
  for (const { layout, direction, start, tilt } of cases) {
    const what = `${layout} ${direction}`;
    const page = await open(t, 'in', ['layout5', layout, layout], { initScript: instrument });
    const coming = direction === 'next' ? 1 : 2;
    await page.evaluate(() => (window.__styleLog.length = 0));
    await call(page, 'in', direction);
    await page.clock.runFor(400);

    const written = await page.evaluate((coming) => {
      const slide = document.querySelectorAll('#in .slide')[coming];
      return Array.from(slide.querySelectorAll('.slide__img-inner')).map((img) => {
        const first = (property) => window.__styleLog.find((w) => w.element === img && w.property === property)?.value;
        return { transform: first('transform'), webkit: first('WebkitTransform'), opacity: first('opacity') };
      });
    }, coming);
    for (const { transform, webkit, opacity } of written) {
      assert.match(transform, start, what);
      assert.equal(webkit, transform, what);
      assert.equal(opacity, 0, what);
      if (tilt) {
        const degrees = Number(start.exec(transform)[1]);
        assert.ok(degrees >= tilt[0] && degrees <= tilt[1], `${what}: tilt ${degrees}`);
      }
    }
    await page.context().close();
  }
});

test('coming images end at rest without an inline transform; layout3 fans them out by 6 degrees', async (t) => {
  // Every engine draws an image without inline transform where the
  // stylesheet puts it; only the card stack's fan stays written.
  const cases = [
    { layout: 'layout1', rest: () => ({ opacity: 1 }) },
    { layout: 'layout3', rest: (i) => (i === 0 ? { opacity: 1 } : { rotateZ: 6 * i, opacity: 1 }) },
    { layout: 'layout4', rest: () => ({ opacity: 1 }) },
    { layout: 'layout6', rest: () => ({ opacity: 1 }) }
  ];
  // Going next the slides come in as 1, 2, 3, 4; going back as 4, 3, 2, 1.
  for (const direction of ['next', 'prev']) {
    const page = await open(t, 'rest', ['layout5', ...cases.map((c) => c.layout)]);
    for (const k of cases.keys()) {
      await call(page, 'rest', direction);
      await page.clock.runFor(SETTLE);
      const { current } = await state(page, 'rest');
      assert.equal(current, direction === 'next' ? k + 1 : cases.length - k);
      const { layout, rest } = cases[current - 1];
      const images = await imageTransforms(page, 'rest', current);
      assert.deepEqual(images, images.map((_, i) => rest(i)), `${layout} coming ${direction}`);
    }
    await page.context().close();
  }
});

test('after a resize the new container size counts once 10 ms pass without another', async (t) => {
  const page = await open(t, 'resize', ['layout7', 'layout7', 'layout7']);
  const width = () => page.evaluate(() => window.slideshowresize.dimentions.width);
  await page.evaluate(() => (document.getElementById('resize').parentNode.style.width = '400px'));
  for (let i = 0; i < 4; i++) {
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await page.clock.runFor(5);
  }
  // The last event came 5 ms ago.
  await page.clock.runFor(4);
  assert.equal(await width(), 800);
  await call(page, 'resize', 'next');
  await page.clock.runFor(1);
  assert.equal(await width(), 400);

  // The change begun before still measures 800 pixels, the next one 400.
  await page.clock.runFor(SETTLE);
  assert.ok((await imageTransforms(page, 'resize', 0)).every((image) => image.translateX === -800));
  await call(page, 'resize', 'next');
  await page.clock.runFor(SETTLE);
  assert.ok((await imageTransforms(page, 'resize', 1)).every((image) => image.translateX === -400));

  // A real window resize takes the same road.
  await page.evaluate(() => {
    document.getElementById('resize').parentNode.style.width = '50%';
    window.addEventListener('resize', () => (window.resized = true));
  });
  await page.setViewportSize({ width: 600, height: 800 });
  await page.waitForFunction(() => window.resized);
  await page.clock.runFor(10);
  assert.equal(await width(), 300);
});

// Keeps every parameter object the page hands to the engine in
// window.__anime, with the inline opacity of a single target at that moment.
function recordAnime() {
  window.__anime = [];
  let recording;
  Object.defineProperty(window, 'anime', {
    configurable: true,
    get: () => recording,
    set(engine) {
      recording = function (params) {
        const single = params.targets instanceof Element ? params.targets : null;
        window.__anime.push({ params, startOpacity: single?.style.opacity });
        return engine(params);
      };
      Object.assign(recording, engine);
    }
  });
}

test('a click marks the change at once and hands the leaving images to the engine in a task of their own', async (t) => {
  // The engine reads the style of each image it is given: in the click's
  // task that would work out style the browser is about to work out anyway.
  const page = await open(t, 'task', ['layout1', 'layout1', 'layout1'], { initScript: recordAnime });
  // Nor is the coming slide painted for the click's task.
  const comingShown = () =>
    page.evaluate(() => getComputedStyle(document.querySelectorAll('#task .slide')[1]).visibility === 'visible');
  const inClick = await page.evaluate(() => {
    window.__anime.length = 0;
    document.querySelector('#task .controls .next').click();
    const instance = window.slideshowtask;
    return { calls: window.__anime.length, current: instance.current, isAnimating: Boolean(instance.isAnimating) };
  });
  assert.deepEqual(inClick, { calls: 0, current: 1, isAnimating: true });
  assert.equal(await comingShown(), false, 'coming slide painted in the click');
  await page.clock.runFor(1);
  const handed = await page.evaluate(() =>
    window.__anime.map(({ params }) => (Array.isArray(params.targets) ? params.targets.length : params.targets.className))
  );
  assert.deepEqual(handed, [4, 'slide__title']);
  assert.equal(await comingShown(), true, 'coming slide painted once its change runs');
});

// Every change to an attribute below the document after the slideshow
// showed, kept in window.__changed as "tag.class attribute".
function watchShownPage() {
  window.__changed = [];
  let shown = false;
  new MutationObserver((records) => {
    if (shown) {
      for (const record of records) {
        window.__changed.push(`${record.target.nodeName}.${record.target.className} ${record.attributeName}`);
      }
    }
    shown = document.querySelector('.slideshow').classList.contains('slideshow--loaded');
  }).observe(document, { subtree: true, attributes: true });
}

test('while the first slide shows, the engine runs once on no element of the page; a change first leaves that out', async () => {
  // What the engine was handed: for each call, where its targets are.
  const handed = (page) =>
    page.evaluate(() =>
      window.__anime.map(({ params }) => {
        const inPage = [params.targets].flat().map((target) => document.contains(target));
        return inPage.every(Boolean) ? 'page' : inPage.some(Boolean) ? 'both' : 'off the page';
      })
    );
  const cases = [
    { what: 'idle', options: {}, firstCalls: 'off the page' },
    { what: 'reduced motion', options: { contextOptions: { reducedMotion: 'reduce' } }, firstCalls: undefined },
    { what: 'a change at once', options: {}, changeFirst: true, firstCalls: 'page' }
  ];
  const html = fixturePage([{ id: 'idle', slides: slidesOf(['layout1', 'layout3', 'layout6'], 4) }]);
  const url = shared.site.url(shared.site.addPage('idle.html', html));
  for (const { what, options, changeFirst, firstCalls } of cases) {
    const page = await openPage(shared.browser, url, { ...options, initScript: recordAnime });
    if (changeFirst) {
      // The change begins as the first slide shows, as a key pressed then would.
      await page.evaluate(() =>
        new MutationObserver((records, observer) => {
          if (document.getElementById('idle').classList.contains('slideshow--loaded')) {
            observer.disconnect();
            window.slideshowidle.next();
          }
        }).observe(document.getElementById('idle'), { attributes: true })
      );
    } else {
      await page.evaluate(watchShownPage);
    }
    await waitLoaded(page, 'idle');
    await page.clock.runFor(SETTLE);
    const calls = await handed(page);
    assert.equal(calls[0], firstCalls, what);
    assert.deepEqual(calls.filter((place) => place !== calls[0]), [], `${what}: ${calls}`);
    assert.equal(await page.evaluate(() => window.anime.list.length), 0, `${what}: nothing left running`);
    if (!changeFirst) {
      assert.deepEqual(await page.evaluate(() => window.__changed), [], `${what}: the page changed while it showed the first slide`);
      // The first change goes as any other.
      await page.evaluate(() => (window.__anime.length = 0));
      await call(page, 'idle', 'next');
      await page.clock.runFor(SETTLE);
      // Leaving and coming: with reduced motion a fade each, else images and caption each.
      assert.deepEqual(await handed(page), Array(options.contextOptions ? 2 : 4).fill('page'), what);
      assert.deepEqual((await state(page, 'idle')).currentSlides, [1], what);
      assert.deepEqual(await imageTransforms(page, 'idle', 1), [0, 1, 2, 3].map((i) => (i ? { rotateZ: 6 * i, opacity: 1 } : { opacity: 1 })), what);
    }
    assert.deepEqual(page.errors, [], what);
    await page.context().close();
  }
});

// The animation table as the slideshow should run it: values for next /
// prev, rnd(a, b) a whole number from a to b, pct(...) of the container.
const dir = (next, prev) => ({ next, prev });
const rnd = (a, b) => ({ rnd: [a, b] });
const rndPct = (a, b) => ({ rnd: [a, b], pct: true });
const perImage = (f) => ({ perImage: f });
const ANIMATION_TABLE = {
  layout1: {
    out: { translateX: dir('-100%', '100%'), rotateZ: dir(rnd(-15, 0), rnd(0, 15)), opacity: 0, duration: 1200, easing: 'easeOutQuint', itemsDelay: 80 },
    in: {
      resetProps: { translateX: dir('100%', '-100%'), rotateZ: dir(rnd(0, 15), rnd(-15, 0)), opacity: 0 },
      translateX: '0%', rotateZ: 0, opacity: 1, duration: 700, easing: 'easeOutQuint', itemsDelay: 80
    }
  },
  layout2: {
    out: { translateX: rndPct(-50, 50), translateY: rndPct(-50, 50), opacity: 0, duration: 1200, easing: 'easeOutQuint', itemsDelay: 10 },
    in: {
      resetProps: { translateX: dir('100%', '-100%'), rotateZ: dir(rnd(0, 90), rnd(-90, 0)), opacity: 0 },
      translateX: '0%', rotateZ: 0, opacity: 1, duration: 900, easing: 'easeOutExpo', itemsDelay: 30
    }
  },
  layout3: {
    out: { translateX: '-10%', rotateZ: 0, opacity: 0, duration: 500, easing: 'easeOutExpo', itemsDelay: 0 },
    in: {
      resetProps: { translateX: '-10%', rotateZ: 0, opacity: 0 },
      translateX: 0, rotateZ: perImage((i) => 6 * i), opacity: 1, duration: 1200, easing: 'easeOutElastic', itemsDelay: 0
    }
  },
  layout4: {
    out: { translateY: dir('60%', '-60%'), opacity: 0, duration: 700, easing: 'easeOutQuint', itemsDelay: 50 },
    in: {
      resetProps: { translateY: dir('-60%', '60%'), opacity: 0 },
      translateY: '0%', opacity: 1, duration: 700, easing: 'easeOutQuint', itemsDelay: 50
    }
  },
  layout5: {
    out: { scale: 0.5, opacity: 0, duration: 500, easing: 'easeOutExpo', itemsDelay: 20 },
    in: { resetProps: { scale: 0.5, opacity: 0 }, scale: 1, opacity: 1, duration: 500, easing: 'easeOutExpo', itemsDelay: 20 }
  },
  layout6: {
    out: { scale: 0.5, opacity: 0, duration: 300, easing: 'easeInBack', itemsDelay: 20 },
    in: { resetProps: { scale: 0.5, opacity: 0 }, scale: 1, opacity: 1, duration: 1000, easing: 'easeOutElastic', itemsDelay: 50 }
  },
  layout7: {
    out: { translateX: dir('-100%', '100%'), opacity: 0, duration: 1200, easing: 'easeOutQuint', itemsDelay: 40 },
    in: {
      resetProps: { translateX: dir('100%', '-100%'), rotateZ: dir(rnd(0, 25), rnd(-25, 0)), opacity: 0 },
      translateX: '0%', rotateZ: 0, opacity: 1, duration: 700, easing: 'easeOutQuint', itemsDelay: 40
    }
  }
};
const ANIMATED = ['translateX', 'translateY', 'rotateZ', 'scale', 'opacity'];
const CONTAINER = { translateX: 800, translateY: 500 };
const IMAGES = 3;

// One property's value in the table for a direction and image i, with the
// random number at its lowest (end 0) or highest (end 1); percentages in
// pixels of the container.
function tableValue(name, value, direction, end, i) {
  value = value.next !== undefined ? value[direction] : value;
  const percent = (p) => (name in CONTAINER ? (p / 100) * CONTAINER[name] : p);
  if (value.rnd) {
    return value.pct ? percent(value.rnd[end]) : value.rnd[end];
  }
  if (value.perImage) {
    return value.perImage(i);
  }
  return typeof value === 'string' ? percent(parseFloat(value)) : value;
}

// What one phase should hand to the engine for IMAGES images, with the
// random numbers at their lowest and at their highest.
function expectedPhase(phase, direction) {
  const order = [...Array(IMAGES).keys()];
  const expected = {
    duration: phase.duration,
    easing: phase.easing,
    delays: order.map((i) => (direction === 'next' ? i : IMAGES - 1 - i) * phase.itemsDelay)
  };
  for (const name of ANIMATED.filter((name) => name in phase)) {
    expected[name] = [0, 1].map((end) => order.map((i) => tableValue(name, phase[name], direction, end, i)));
  }
  return expected;
}

test('every entry hands the engine its table values; captions fade out and in', async (t) => {
  const layouts = Object.keys(ANIMATION_TABLE);
  const page = await open(t, 'table', layouts, { initScript: recordAnime });
  // slidesOf gives four images; the table is checked on three.
  await page.evaluate(() => document.querySelectorAll('#table .slide__img:nth-child(4)').forEach((img) => img.remove()));

  for (const direction of ['next', 'prev']) {
    for (let step = 0; step < layouts.length; step++) {
      const leaving = (await state(page, 'table')).current;
      await page.evaluate(() => (window.__anime.length = 0));
      await call(page, 'table', direction);
      await page.clock.runFor(SETTLE);
      const coming = (await state(page, 'table')).current;

      // In the page: each call's values for every image, random numbers
      // drawn once at their lowest and once at their highest.
      const calls = await page.evaluate((animated) => {
        const realRandom = Math.random;
        const slides = Array.from(document.querySelectorAll('#table .slide'));
        const result = window.__anime.map(({ params, startOpacity }) => {
          if (!Array.isArray(params.targets)) {
            const { opacity, duration, easing } = params;
            return { title: slides.indexOf(params.targets.closest('.slide')), opacity, duration, easing, startOpacity };
          }
          const targets = params.targets;
          const phase = {
            slide: slides.indexOf(targets[0].closest('.slide')),
            duration: params.duration,
            easing: params.easing,
            delays: targets.map((el, i) => params.delay(el, i))
          };
          for (const name of animated.filter((name) => name in params)) {
            phase[name] = [0, 0.9999999].map((r) => {
              Math.random = () => r;
              return targets.map((el, i) => (typeof params[name] === 'function' ? params[name](el, i) : params[name]));
            });
          }
          Math.random = realRandom;
          return phase;
        });
        return result;
      }, ANIMATED);

      const what = `${direction} from ${layouts[leaving]} to ${layouts[coming]}`;
      // Only the coming caption is put at 0 before it fades in.
      delete calls[1]?.startOpacity;
      assert.deepEqual(
        calls,
        [
          { slide: leaving, ...expectedPhase(ANIMATION_TABLE[layouts[leaving]].out, direction) },
          { title: leaving, opacity: 0, duration: 200, easing: 'easeOutExpo' },
          { slide: coming, ...expectedPhase(ANIMATION_TABLE[layouts[coming]].in, direction) },
          { title: coming, opacity: 1, duration: 500, easing: 'easeOutExpo', startOpacity: '0' }
        ],
        what
      );
    }
  }
  assert.deepEqual(page.errors, []);
});

// The start state as the coming images should be given it: one transform
// text in pixels, degrees and factors, in this order, and the opacity.
const RESET_TEXT = [
  ['translateX', ' translateX(', 'px)'],
  ['translateY', ' translateY(', 'px)'],
  ['rotateZ', ' rotateZ(', 'deg)'],
  ['scale', ' scale(', ')']
];

function expectedStart(resetProps, direction, end, i) {
  const transform = RESET_TEXT.filter(([name]) => name in resetProps)
    .map(([name, open, close]) => open + tableValue(name, resetProps[name], direction, end, i) + close)
    .join('');
  return { transform, webkit: transform, opacity: tableValue('opacity', resetProps.opacity, direction, end, i) };
}

test('every entry puts coming images into its start state, random numbers at both ends', async (t) => {
  const layouts = Object.keys(ANIMATION_TABLE);
  const page = await open(t, 'start', layouts, { initScript: instrument });

  // The engine's random numbers come from Math.random, pinned for a whole
  // lap; each lap visits every entry as the coming slide, both directions.
  for (const [end, random] of [[0, 0], [1, 0.9999999]]) {
    await page.evaluate((random) => (Math.random = () => random), random);
    for (const direction of ['next', 'prev']) {
      for (let step = 0; step < layouts.length; step++) {
        await page.evaluate(() => (window.__styleLog.length = 0));
        await call(page, 'start', direction);
        await page.clock.runFor(SETTLE);
        const coming = (await state(page, 'start')).current;

        // The first values written to each image since the change began.
        const written = await page.evaluate((coming) => {
          const slide = document.querySelectorAll('#start .slide')[coming];
          return Array.from(slide.querySelectorAll('.slide-imgwrap .slide__img-inner')).map((img) => {
            const first = (property) => window.__styleLog.find((w) => w.element === img && w.property === property)?.value;
            return { transform: first('transform'), webkit: first('WebkitTransform'), opacity: first('opacity') };
          });
        }, coming);
        const { resetProps } = ANIMATION_TABLE[layouts[coming]].in;
        // Four images a slide.
        assert.deepEqual(
          written,
          [0, 1, 2, 3].map((i) => expectedStart(resetProps, direction, end, i)),
          `${direction} to ${layouts[coming]}, random at its ${end ? 'highest' : 'lowest'}`
        );
      }
    }
  }
  assert.deepEqual(page.errors, []);
});
