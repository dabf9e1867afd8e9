//# allFunctionsCalledOnLoad
/*
 * Quiltane slideshow runtime.
 *
 * Shows one slide of a slideshow container at a time and animates each change
 * in two phases: the images of the leaving slide move out one after another,
 * then, after a short wait, those of the coming slide move in while the
 * captions fade. The slide's data-layout attribute picks the animation entry.
 * Needs anime.js 1.1.0 and imagesLoaded 4.1.0, loaded before this script.
 *
 * The first line asks browsers that know it to compile all functions of
 * this script as it loads rather than at their first call, which would
 * otherwise fall in the visitor's first click.
 */
(function (window) {
  'use strict';

  var IMAGES = '.slide-imgwrap .slide__img-inner';
  var DEFAULT_WAIT = 150;
  var RESIZE_WAIT = 10;
  var KEY_ENTER = 13;
  var KEY_SPACE = 32;
  var KEY_LEFT = 37;
  var KEY_RIGHT = 39;
  var SWIPE_DISTANCE = 40;
  // With reduced motion a change is a cross-fade this long.
  var REDUCED_FADE = 200;
  var REDUCED_MOTION = '(prefers-reduced-motion: reduce)';
  // A change to a slide whose pictures are still loading waits this long.
  var READY_WAIT = 3000;
  // The smallest side of a control's pointer and touch area, in CSS pixels
  // as the visitor sees them.
  var TARGET_SIZE = 24;

  var ROTATION_CLASS = 'slideshow__rotation';
  var WAITING_CLASS = 'slideshow--waiting';
  var MOVING_CLASS = 'slide--moving';
  var NEAR_CLASS = 'slide--near';
  var STYLE_ID = 'quiltane-runtime-style';
  var LABEL_STOP = 'Stop slide rotation';
  var LABEL_START = 'Start slide rotation';
  var ICON_PAUSE = 'M4 3h4v14H4zM12 3h4v14h-4z';
  var ICON_PLAY = 'M5 3l12 7-12 7z';

  // The object's stylesheet turns the outline off by id: !important wins.
  // Slides neither on show nor changing are not painted; of those, all but
  // the two next to the one on show are not laid out either, so that the
  // work of a change does not grow with the number of slides, and the slide
  // a change brings in is laid out before it starts. A control's ::before
  // widens where it takes input, not how it looks; --quiltane-target makes
  // up for the page area's scale.
  var IDLE_SLIDE = '.slideshow .slide:not(.slide--current):not(.' + MOVING_CLASS + ')';
  var RUNTIME_STYLE =
    '.slideshow{touch-action:pan-y;overscroll-behavior-x:contain}' +
    IDLE_SLIDE + '{visibility:hidden}' +
    IDLE_SLIDE + ':not(.' + NEAR_CLASS + '){display:none}' +
    '.slideshow.' + WAITING_CLASS + '::after{opacity:1}' +
    '.slideshow .controls a::before,.' + ROTATION_CLASS + '::before{content:"";position:absolute;left:50%;top:50%;' +
    'width:max(100%,var(--quiltane-target,' + TARGET_SIZE + 'px));height:max(100%,var(--quiltane-target,' + TARGET_SIZE + 'px));' +
    'transform:translate(-50%,-50%)}' +
    // In the container's corner, the control's area grows inwards only.
    '.' + ROTATION_CLASS + '::before{left:0;top:0;transform:none}' +
    '.slideshow:focus-visible{outline:3px solid #1a73e8!important;outline-offset:-3px}' +
    '.slideshow .controls a:focus-visible,.' + ROTATION_CLASS + ':focus-visible' +
    '{opacity:1!important;outline:3px solid #1a73e8!important;outline-offset:2px}' +
    '.' + ROTATION_CLASS + '{position:absolute;top:10px;left:10px;z-index:11;width:36px;height:36px;' +
    'padding:9px;border:0;border-radius:50%;background:rgba(0,0,0,.6);fill:#fff;cursor:pointer}';

  // The animated transforms in the order they are written into a transform
  // text; translations are measured against one side of the container.
  var TRANSFORMS = [
    { name: 'translateX', dimension: 'width', open: ' translateX(', close: 'px)' },
    { name: 'translateY', dimension: 'height', open: ' translateY(', close: 'px)' },
    { name: 'rotateZ', open: ' rotateZ(', close: 'deg)' },
    { name: 'scale', open: ' scale(', close: ')' }
  ];

  var CAPTION_FADE = {
    out: { opacity: 0, duration: 200 },
    in: { opacity: 1, duration: 500 }
  };

  function extend(target, source) {
    for (var key in source) {
      if (Object.prototype.hasOwnProperty.call(source, key)) {
        target[key] = source[key];
      }
    }
    return target;
  }

  // Runs func once no call has come for `wait` milliseconds.
  function debounce(func, wait) {
    var timeout;
    return function () {
      var context = this;
      var args = arguments;
      clearTimeout(timeout);
      timeout = setTimeout(function () {
        timeout = null;
        func.apply(context, args);
      }, wait);
    };
  }

  // Value makers for the animation table: each is called anew per image.
  function random(min, max) {
    return function () {
      return window.anime.random(min, max);
    };
  }

  function randomPercent(min, max) {
    return function () {
      return window.anime.random(min, max) + '%';
    };
  }

  function sixDegreesPerImage(el, index) {
    return 6 * index;
  }

  // Going back, the last image moves first.
  function itemsDelay(step, count, direction) {
    return function (el, index) {
      return (direction === 'next' ? index : count - 1 - index) * step;
    };
  }

  function isDirectional(value) {
    return value !== null && typeof value === 'object';
  }

  function toArray(list) {
    return Array.prototype.slice.call(list);
  }

  // The table's entry of that name, or none (names such as "toString" are
  // no entries either).
  function entryOf(config, name) {
    return Object.prototype.hasOwnProperty.call(config, name) ? config[name] : undefined;
  }

  // Ends loading: the loading indicator goes and the current slide shows.
  function showLoaded(slideshow) {
    slideshow.el.classList.add('slideshow--loaded');
    if (slideshow.slidesTotal > 0) {
      slideshow.slides[slideshow.current].classList.add('slide--current');
    }
  }

  // One property value of the table for a direction and an image. On a
  // right-to-left slideshow horizontal moves go the other way.
  function resolveValue(slideshow, value, transform, direction, el, index) {
    var resolved = isDirectional(value) ? value[direction] : value;
    if (typeof resolved === 'function') {
      resolved = resolved(el, index);
    }
    if (transform.dimension) {
      resolved = slideshow._getValuePercentage(resolved, transform.dimension);
    }
    if (transform.name === 'translateX' && slideshow.mirrored && typeof resolved === 'number') {
      resolved = -resolved;
    }
    return resolved;
  }

  function isRest(transform, value) {
    return Number(value) === (transform.name === 'scale' ? 1 : 0);
  }

  // The transform text of a phase's values for one image; translations are
  // written in pixels so that the engine starts from exactly there. With
  // `resting`, values that leave the image where the stylesheet put it are
  // left out.
  function transformText(slideshow, image, index, props, direction, resting) {
    var text = '';
    TRANSFORMS.forEach(function (transform) {
      var value = props[transform.name];
      if (value !== undefined) {
        value = resolveValue(slideshow, value, transform, direction, image, index);
        if (!resting || !isRest(transform, value)) {
          text += transform.open + value + transform.close;
        }
      }
    });
    return text;
  }

  // Puts an image into a phase's state: the start state of an incoming image,
  // or the end state of a change. An empty text clears the inline transform,
  // so that every engine draws the image from the stylesheet alone.
  function setImageState(slideshow, image, index, props, direction, resting) {
    var text = transformText(slideshow, image, index, props, direction, resting);
    if (text !== '' || resting) {
      image.style.transform = text;
      image.style.WebkitTransform = text;
    }
    if (props.opacity !== undefined) {
      image.style.opacity = props.opacity;
    }
  }

  function resetImage(slideshow, image, index, resetProps, direction) {
    setImageState(slideshow, image, index, resetProps, direction, false);
  }

  // The end of a change: the images rest in the incoming phase's end state,
  // written as the engines all draw it.
  function restImages(slideshow, slide, inPhase, direction) {
    toArray(slide.querySelectorAll(IMAGES)).forEach(function (image, index) {
      setImageState(slideshow, image, index, inPhase, direction, true);
    });
    slide.classList.remove(MOVING_CLASS);
  }

  function isRightToLeft(element) {
    return window.getComputedStyle(element).direction === 'rtl';
  }

  // The controls take input over TARGET_SIZE pixels as shown, whatever the
  // scale of the page around the slideshow.
  function sizeTargets(slideshow) {
    var el = slideshow.el;
    var scale = el.offsetWidth > 0 ? el.getBoundingClientRect().width / el.offsetWidth : 0;
    if (scale > 0) {
      el.style.setProperty('--quiltane-target', Math.ceil(TARGET_SIZE / scale) + 'px');
    }
  }

  // Loads the pictures of one slide (backgrounds and any <img> in it); a
  // picture that fails counts as arrived. A change waiting for the slide goes
  // on when they are in.
  function preloadSlide(slideshow, index, callback) {
    // The loader holds an image of each picture: kept, the pictures stay in
    // the browser's memory while their slide is not laid out.
    slideshow.pictures[index] = window.imagesLoaded(slideshow.slides[index], { background: IMAGES }, function () {
      slideshow.ready[index] = true;
      if (typeof callback === 'function') {
        callback();
      }
      if (slideshow.waiting && slideshow.waiting.index === index) {
        slideshow.waiting.go();
      }
    });
  }

  // The slide at index and the two beside it (going round) are laid out.
  function layOutNear(slideshow, index) {
    var total = slideshow.slidesTotal;
    var near = [index, (index + 1) % total, (index + total - 1) % total];
    (slideshow.near || []).forEach(function (old) {
      if (near.indexOf(old) === -1) {
        slideshow.slides[old].classList.remove(NEAR_CLASS);
      }
    });
    near.forEach(function (i) {
      slideshow.slides[i].classList.add(NEAR_CLASS);
    });
    slideshow.near = near;
  }

  // Once a change is over, in a task of its own.
  function layOutNearLater(slideshow) {
    setTimeout(function () {
      if (!slideshow.isAnimating) {
        layOutNear(slideshow, slideshow.current);
      }
    }, 0);
  }

  // Runs go once the slide's pictures are in, or after READY_WAIT; the
  // loading indicator shows meanwhile.
  function whenReady(slideshow, index, go) {
    if (slideshow.ready[index]) {
      go();
      return;
    }
    var el = slideshow.el;
    var timer = setTimeout(function () {
      slideshow.waiting.go();
    }, READY_WAIT);
    el.classList.add(WAITING_CLASS);
    slideshow.waiting = {
      index: index,
      go: function () {
        clearTimeout(timer);
        slideshow.waiting = null;
        el.classList.remove(WAITING_CLASS);
        go();
      }
    };
  }

  function prefersReducedMotion() {
    return Boolean(window.matchMedia && window.matchMedia(REDUCED_MOTION).matches);
  }

  // The start-up code makes the object and then, in the same run, may start
  // the autoplay timer. During that run setInterval's callbacks count their
  // calls in timerCalls, so next() knows the timer's calls from any other.
  var timerCalls = 0;
  var watchingTimers = false;

  function watchStartupTimers() {
    var original = window.setInterval;
    if (watchingTimers) {
      return;
    }
    watchingTimers = true;
    var watcher = function (callback) {
      var args = toArray(arguments);
      if (typeof callback === 'function') {
        args[0] = function () {
          timerCalls++;
          try {
            return callback.apply(this, arguments);
          } finally {
            timerCalls--;
          }
        };
      }
      return original.apply(window, args);
    };
    window.setInterval = watcher;
    setTimeout(function () {
      watchingTimers = false;
      if (window.setInterval === watcher) {
        window.setInterval = original;
      }
    }, 0);
  }

  function setAttributes(element, attributes) {
    for (var name in attributes) {
      if (Object.prototype.hasOwnProperty.call(attributes, name)) {
        element.setAttribute(name, attributes[name]);
      }
    }
  }

  function addRuntimeStyle() {
    if (document.getElementById(STYLE_ID)) {
      return;
    }
    var style = document.createElement('style');
    style.id = STYLE_ID;
    style.textContent = RUNTIME_STYLE;
    (document.head || document.documentElement).appendChild(style);
  }

  // The pictures are decoration: the caption carries the slide's text.
  function describeSlideshow(slideshow) {
    if (slideshow.slidesTotal > 0) {
      layOutNear(slideshow, slideshow.current);
    }
    addRuntimeStyle();
    setAttributes(slideshow.el, {
      role: 'region',
      'aria-roledescription': 'carousel',
      'aria-label': 'Slideshow',
      'aria-live': 'polite'
    });
    slideshow.slides.forEach(function (slide, index) {
      setAttributes(slide, {
        role: 'group',
        'aria-roledescription': 'slide',
        'aria-label': index + 1 + ' of ' + slideshow.slidesTotal
      });
      var images = slide.querySelector('.slide-imgwrap');
      if (images) {
        images.setAttribute('aria-hidden', 'true');
      }
      setReachable(slideshow, slide, index === slideshow.current);
    });
  }

  // Only the slide on show can be reached: a leaving slide goes out of reach
  // at once, a coming one comes in when it shows. Focus in a slide that goes
  // moves to the container, as an inert slide would drop it.
  function setReachable(slideshow, slide, reachable) {
    if (reachable) {
      slide.removeAttribute('inert');
      slide.removeAttribute('aria-hidden');
      return;
    }
    if (slide.contains(document.activeElement)) {
      slideshow.el.focus({ preventScroll: true });
    }
    slide.setAttribute('inert', '');
    slide.setAttribute('aria-hidden', 'true');
  }

  // The rotation control waits, hidden, for the autoplay timer's first call.
  function addControls(slideshow) {
    var el = slideshow.el;
    el.setAttribute('tabindex', '0');
    slideshow.arrows = [];
    [['prev', 'Previous slide'], ['next', 'Next slide']].forEach(function (arrow) {
      var element = el.querySelector('.controls .' + arrow[0]);
      if (element) {
        setAttributes(element, { role: 'button', tabindex: '0', 'aria-label': arrow[1] });
        slideshow.arrows.push(element);
      }
    });
    var control = document.createElement('button');
    control.type = 'button';
    control.className = ROTATION_CLASS;
    control.hidden = true;
    control.innerHTML = '<svg width="18" height="18" viewBox="0 0 20 20" aria-hidden="true" focusable="false"><path/></svg>';
    el.insertBefore(control, el.firstChild);
    slideshow.autoplay = { control: control, seen: false, stopped: prefersReducedMotion(), hovered: false };
    showRotation(slideshow);
  }

  function showRotation(slideshow) {
    var autoplay = slideshow.autoplay;
    autoplay.control.hidden = !autoplay.seen;
    autoplay.control.setAttribute('aria-label', autoplay.stopped ? LABEL_START : LABEL_STOP);
    autoplay.control.querySelector('path').setAttribute('d', autoplay.stopped ? ICON_PLAY : ICON_PAUSE);
    // While it turns by itself, changes are not read out.
    slideshow.el.setAttribute('aria-live', autoplay.seen && !autoplay.stopped ? 'off' : 'polite');
  }

  function setStopped(slideshow, stopped) {
    slideshow.autoplay.stopped = stopped;
    showRotation(slideshow);
  }

  // A call of the autoplay timer: the control shows from the first on; the
  // call acts unless stopped, under the pointer or on a hidden page.
  function timerMayAct(slideshow) {
    var autoplay = slideshow.autoplay;
    if (!autoplay.seen) {
      autoplay.seen = true;
      showRotation(slideshow);
    }
    return !autoplay.stopped && !autoplay.hovered && document.visibilityState !== 'hidden';
  }

  // Focus moved by the keyboard; in older browsers, any focus.
  function hasKeyboardFocus(element) {
    try {
      return element.matches(':focus-visible');
      // eslint-disable-next-line no-unused-vars
    } catch (unsupported) {
      return true;
    }
  }

  // Autoplay pauses under the pointer and stops for keyboard focus; a
  // horizontal touch or pen swipe changes slide, a mouse drag does not.
  function initVisitorEvents(slideshow) {
    var el = slideshow.el;
    var autoplay = slideshow.autoplay;
    el.addEventListener('pointerenter', function () {
      autoplay.hovered = true;
    });
    el.addEventListener('pointerleave', function () {
      autoplay.hovered = false;
    });
    el.addEventListener('focusin', function (ev) {
      if (ev.target !== autoplay.control && hasKeyboardFocus(ev.target)) {
        setStopped(slideshow, true);
      }
    });
    autoplay.control.addEventListener('click', function () {
      setStopped(slideshow, !autoplay.stopped);
    });

    var swipe = null;
    el.addEventListener('pointerdown', function (ev) {
      if (ev.pointerType !== 'mouse' && !swipe) {
        swipe = { id: ev.pointerId, x: ev.clientX, y: ev.clientY };
      }
    });
    el.addEventListener('pointerup', function (ev) {
      if (!swipe || ev.pointerId !== swipe.id) {
        return;
      }
      var dx = ev.clientX - swipe.x;
      var dy = ev.clientY - swipe.y;
      swipe = null;
      if (Math.abs(dx) >= SWIPE_DISTANCE && Math.abs(dx) > Math.abs(dy)) {
        // The content is pulled on: leftwards, or rightwards right to left.
        slideshow._navigate((dx < 0) !== isRightToLeft(el) ? 'next' : 'prev');
      }
    });
    // The browser took the gesture over, as for a vertical scroll.
    el.addEventListener('pointercancel', function () {
      swipe = null;
    });
  }

  function keepCurrentUnlessBack(slideshow, leaving) {
    return function () {
      // The user may have come back to this slide while it was leaving.
      if (slideshow.slides[slideshow.current] !== leaving) {
        leaving.classList.remove('slide--current');
      }
    };
  }

  function fade(slide, opacity, complete) {
    window.anime({
      targets: toArray(slide.querySelectorAll(IMAGES + ',.slide__title')),
      opacity: opacity,
      duration: REDUCED_FADE,
      easing: 'linear',
      complete: complete
    });
  }

  // A change without movement: the coming images are put at the end of their
  // incoming phase (index counts them alone: the caption comes last) and the
  // slides cross-fade, with the classes and lock of an animated change.
  function fadeBetween(slideshow, leaving, coming, inPhase, direction) {
    restImages(slideshow, coming, inPhase, direction);
    toArray(coming.querySelectorAll(IMAGES + ',.slide__title')).forEach(function (element) {
      element.style.opacity = 0;
    });
    coming.classList.add('slide--current');
    setReachable(slideshow, coming, true);
    fade(leaving, 0, keepCurrentUnlessBack(slideshow, leaving));
    fade(coming, 1, function () {
      slideshow.isAnimating = false;
      layOutNearLater(slideshow);
    });
  }

  // The engine's parameters for the images of one phase of a change.
  function phaseParams(slideshow, images, phase, direction, complete) {
    var params = {
      targets: images,
      duration: phase.duration,
      easing: phase.easing,
      delay: itemsDelay(phase.itemsDelay, images.length, direction),
      complete: complete
    };
    slideshow._setAnimationProperties(params, phase, direction);
    return params;
  }

  // A page's first change would be slow: the browser compiles the engine's
  // code as it first runs, and the engine's first frame asks for the page's
  // style. Once the first slide shows and the page is idle, the phases a
  // first change may run are run once, at no length, on an element outside
  // the page: nothing visible moves and no change counts. A change begun
  // before then makes this unneeded.
  function rehearse(slideshow) {
    var config = slideshow.options.layoutConfig;
    var total = slideshow.slidesTotal;
    var entryAt = function (index) {
      return entryOf(config, slideshow.slides[index].getAttribute('data-layout')) || config.layout1;
    };
    var runs = [
      [entryAt(slideshow.current).out, 'next'],
      [entryAt((slideshow.current + 1) % total).in, 'next'],
      [entryAt((slideshow.current + total - 1) % total).in, 'prev']
    ];
    var stand = document.createElement('div');
    runs.forEach(function (run) {
      var phase = extend({}, run[0]);
      phase.duration = 0;
      phase.itemsDelay = 0;
      if (phase.resetProps) {
        resetImage(slideshow, stand, 0, phase.resetProps, run[1]);
      }
      window.anime(phaseParams(slideshow, [stand], phase, run[1]));
      setImageState(slideshow, stand, 0, phase, run[1], true);
    });
    window.anime({ targets: stand, opacity: 0, duration: 0, easing: 'easeOutExpo' });
  }

  function rehearseWhenIdle(slideshow) {
    var idle = window.requestIdleCallback || function (callback) {
      return setTimeout(callback, 0);
    };
    idle(function () {
      if (!slideshow.changed && !prefersReducedMotion()) {
        slideshow.mirrored = isRightToLeft(slideshow.el);
        rehearse(slideshow);
      }
    });
  }

  function Quiltane(el, options) {
    var self = this;
    this.el = el;
    this.options = extend({}, this.options);
    extend(this.options, options);
    this.slides = toArray(this.el.querySelectorAll('.slide'));
    this.slidesTotal = this.slides.length;
    if (this.slidesTotal < 2) {
      // Nothing to change to, but loading still ends and a single slide shows.
      this.current = 0;
      this.ready = [];
      this.pictures = [];
      if (this.slidesTotal === 0) {
        showLoaded(this);
      } else {
        this._preload(function () {
          showLoaded(self);
        });
      }
      describeSlideshow(this);
      return;
    }
    this.current = this.options.startIdx || 0;
    this.dimentions = { width: this.el.offsetWidth, height: this.el.offsetHeight };
    this.ready = [];
    this.pictures = [];
    this._init();
    // After measuring and preloading, so that style and layout are worked
    // out once, in the browser's own time.
    describeSlideshow(this);
    addControls(this);
    initVisitorEvents(this);
    watchStartupTimers();
  }

  Quiltane.prototype.options = {
    startIdx: 0,
    layoutConfig: {
      layout1: {
        out: {
          translateX: { next: '-100%', prev: '100%' },
          rotateZ: { next: random(-15, 0), prev: random(0, 15) },
          opacity: 0,
          duration: 1200,
          easing: 'easeOutQuint',
          itemsDelay: 80
        },
        in: {
          resetProps: {
            translateX: { next: '100%', prev: '-100%' },
            rotateZ: { next: random(0, 15), prev: random(-15, 0) },
            opacity: 0
          },
          translateX: '0%',
          rotateZ: 0,
          opacity: 1,
          duration: 700,
          easing: 'easeOutQuint',
          itemsDelay: 80
        }
      },
      layout2: {
        out: {
          translateX: { next: randomPercent(-50, 50), prev: randomPercent(-50, 50) },
          translateY: { next: randomPercent(-50, 50), prev: randomPercent(-50, 50) },
          opacity: 0,
          duration: 1200,
          easing: 'easeOutQuint',
          itemsDelay: 10
        },
        in: {
          resetProps: {
            translateX: { next: '100%', prev: '-100%' },
            rotateZ: { next: random(0, 90), prev: random(-90, 0) },
            opacity: 0
          },
          translateX: '0%',
          rotateZ: 0,
          opacity: 1,
          duration: 900,
          easing: 'easeOutExpo',
          itemsDelay: 30
        }
      },
      layout3: {
        out: {
          translateX: '-10%',
          rotateZ: 0,
          opacity: 0,
          duration: 500,
          easing: 'easeOutExpo',
          itemsDelay: 0
        },
        in: {
          resetProps: {
            translateX: '-10%',
            rotateZ: 0,
            opacity: 0
          },
          translateX: 0,
          rotateZ: { next: sixDegreesPerImage, prev: sixDegreesPerImage },
          opacity: 1,
          duration: 1200,
          easing: 'easeOutElastic',
          itemsDelay: 0
        }
      },
      layout4: {
        out: {
          translateY: { next: '60%', prev: '-60%' },
          opacity: 0,
          duration: 700,
          easing: 'easeOutQuint',
          itemsDelay: 50
        },
        in: {
          resetProps: {
            translateY: { next: '-60%', prev: '60%' },
            opacity: 0
          },
          translateY: '0%',
          opacity: 1,
          duration: 700,
          easing: 'easeOutQuint',
          itemsDelay: 50,
          delay: 250
        }
      },
      layout5: {
        out: {
          scale: 0.5,
          opacity: 0,
          duration: 500,
          easing: 'easeOutExpo',
          itemsDelay: 20
        },
        in: {
          resetProps: {
            scale: 0.5,
            opacity: 0
          },
          scale: 1,
          opacity: 1,
          duration: 500,
          easing: 'easeOutExpo',
          itemsDelay: 20,
          delay: 300
        }
      },
      layout6: {
        out: {
          scale: 0.5,
          opacity: 0,
          duration: 300,
          easing: 'easeInBack',
          itemsDelay: 20
        },
        in: {
          resetProps: {
            scale: 0.5,
            opacity: 0
          },
          scale: 1,
          opacity: 1,
          duration: 1000,
          easing: 'easeOutElastic',
          itemsDelay: 50,
          delay: 400
        }
      },
      layout7: {
        out: {
          translateX: { next: '-100%', prev: '100%' },
          opacity: 0,
          duration: 1200,
          easing: 'easeOutQuint',
          itemsDelay: 40
        },
        in: {
          resetProps: {
            translateX: { next: '100%', prev: '-100%' },
            rotateZ: { next: random(0, 25), prev: random(-25, 0) },
            opacity: 0
          },
          translateX: '0%',
          rotateZ: 0,
          opacity: 1,
          duration: 700,
          easing: 'easeOutQuint',
          itemsDelay: 40,
          delay: 250
        }
      }
    }
  };

  // The autoplay timer's calls come here too, and may be skipped.
  Quiltane.prototype.next = function () {
    if (timerCalls > 0 && this.autoplay && !timerMayAct(this)) {
      return;
    }
    this._navigate('next');
  };

  Quiltane.prototype.prev = function () {
    this._navigate('prev');
  };

  Quiltane.prototype._init = function () {
    var self = this;
    // Measured once loaded, not in the constructor, which would make the
    // browser work out style and layout there and then.
    this._preload(function () {
      showLoaded(self);
      sizeTargets(self);
      rehearseWhenIdle(self);
    });
    this._initEvents();
  };

  Quiltane.prototype._initEvents = function () {
    var self = this;
    this.debounceResize = debounce(function () {
      self.dimentions = { width: self.el.offsetWidth, height: self.el.offsetHeight };
      sizeTargets(self);
    }, RESIZE_WAIT);
    window.addEventListener('resize', this.debounceResize);

    this.keyboardFn = function (ev) {
      var keyCode = ev.keyCode || ev.which;
      if ((keyCode === KEY_ENTER || keyCode === KEY_SPACE) && self.arrows.indexOf(ev.target) !== -1) {
        // An arrow is a button: the page's click handlers do the rest.
        ev.preventDefault();
        ev.target.click();
      } else if (keyCode === KEY_LEFT || keyCode === KEY_RIGHT) {
        // ArrowRight goes on and ArrowLeft back; right to left, the reverse.
        self._navigate((keyCode === KEY_LEFT) === isRightToLeft(self.el) ? 'next' : 'prev');
      }
    };
    this.el.addEventListener('keydown', this.keyboardFn);
  };

  // The slide shown first loads first and ends loading; the others follow.
  Quiltane.prototype._preload = function (callback) {
    var self = this;
    var first = this.current;
    preloadSlide(this, first, function () {
      if (typeof callback === 'function') {
        callback();
      }
      self.slides.forEach(function (slide, index) {
        if (index !== first) {
          preloadSlide(self, index);
        }
      });
    });
  };

  Quiltane.prototype._navigate = function (direction) {
    if (this.isAnimating || this.slidesTotal < 2) {
      return false;
    }
    this.isAnimating = true;
    this.changed = true;
    var self = this;
    var target;
    if (direction === 'next') {
      target = this.current < this.slidesTotal - 1 ? this.current + 1 : 0;
    } else {
      target = this.current > 0 ? this.current - 1 : this.slidesTotal - 1;
    }
    whenReady(this, target, function () {
      self._change(direction, target);
    });
  };

  // What a change does at once is little: the leaving slide goes out of
  // reach. The engine reads the computed style of every image it is handed,
  // and the coming slide has to be painted; both follow in tasks of their
  // own, after the click's, which stays short.
  Quiltane.prototype._change = function (direction, target) {
    var self = this;
    var config = this.options.layoutConfig;
    var leaving = this.slides[this.current];
    this.current = target;
    var coming = this.slides[target];
    var comingEntry = entryOf(config, coming.getAttribute('data-layout'));
    setReachable(this, leaving, false);
    if (prefersReducedMotion()) {
      coming.classList.add(MOVING_CLASS);
      this.mirrored = isRightToLeft(this.el);
      fadeBetween(this, leaving, coming, (comingEntry || config.layout1).in, direction);
      return;
    }
    setTimeout(function () {
      self._moveOut(leaving, coming, direction);
    }, 0);
    var wait = comingEntry && comingEntry.in.delay !== undefined ? comingEntry.in.delay : DEFAULT_WAIT;
    clearTimeout(this.navtime);
    this.navtime = setTimeout(function () {
      self.navtime = null;
      self._moveIn(coming, (comingEntry || config.layout1).in, direction);
    }, wait);
  };

  Quiltane.prototype._moveOut = function (leaving, coming, direction) {
    var config = this.options.layoutConfig;
    var entry = entryOf(config, leaving.getAttribute('data-layout') || 'layout1') || config.layout1;
    this.mirrored = isRightToLeft(this.el);
    var images = toArray(leaving.querySelectorAll(IMAGES));
    window.anime(phaseParams(this, images, entry.out, direction, keepCurrentUnlessBack(this, leaving)));
    this._animateTitle(leaving.querySelector('.slide__title'), 'out');
    // After the engine's style reads, so that the browser works out the
    // coming slide's style in its next frame rather than for those reads.
    coming.classList.add(MOVING_CLASS);
  };

  // The coming images are put into their start state; the engine, which
  // reads the styles just written, starts in the task after.
  Quiltane.prototype._moveIn = function (coming, phase, direction) {
    var self = this;
    var images = toArray(coming.querySelectorAll(IMAGES));
    var title = coming.querySelector('.slide__title');
    var params = phaseParams(this, images, phase, direction, function () {
      restImages(self, coming, phase, direction);
      self.isAnimating = false;
      layOutNearLater(self);
    });
    if (phase.resetProps) {
      images.forEach(function (image, index) {
        resetImage(self, image, index, phase.resetProps, direction);
      });
    }
    if (title) {
      title.style.opacity = 0;
    }
    coming.classList.add('slide--current');
    setReachable(this, coming, true);
    setTimeout(function () {
      window.anime(params);
      self._animateTitle(title, 'in');
    }, 0);
  };

  Quiltane.prototype._setAnimationProperties = function (params, phase, direction) {
    var self = this;
    TRANSFORMS.forEach(function (transform) {
      var value = phase[transform.name];
      if (value === undefined) {
        return;
      }
      if (isDirectional(value) || typeof value === 'function') {
        params[transform.name] = function (el, index) {
          return resolveValue(self, value, transform, direction, el, index);
        };
      } else {
        params[transform.name] = resolveValue(self, value, transform, direction);
      }
    });
    if (phase.opacity !== undefined) {
      params.opacity = phase.opacity;
    }
  };

  Quiltane.prototype._animateTitle = function (title, which) {
    if (!title) {
      return;
    }
    window.anime({
      targets: title,
      opacity: CAPTION_FADE[which].opacity,
      duration: CAPTION_FADE[which].duration,
      easing: 'easeOutExpo'
    });
  };

  Quiltane.prototype._getValuePercentage = function (value, dimension) {
    if (typeof value === 'string' && value.indexOf('%') !== -1) {
      return parseFloat(value) / 100 * this.dimentions[dimension];
    }
    return value;
  };

  window.Quiltane = Quiltane;
})(window);
