/*
 * Quiltane slideshow runtime.
 *
 * Shows one slide of a slideshow container at a time and animates each change
 * in two phases: the images of the leaving slide move out one after another,
 * then, after a short wait, those of the coming slide move in while the
 * captions fade. The slide's data-layout attribute picks the animation entry.
 * Needs anime.js 1.1.0 and imagesLoaded 4.1.0, loaded before this script.
 */
(function (window) {
  'use strict';

  var IMAGES = '.slide-imgwrap .slide__img-inner';
  var DEFAULT_WAIT = 150;
  var RESIZE_WAIT = 10;
  var KEY_LEFT = 37;
  var KEY_RIGHT = 39;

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

  // One property value of the table for a direction and an image.
  function resolveValue(slideshow, value, transform, direction, el, index) {
    var resolved = isDirectional(value) ? value[direction] : value;
    if (typeof resolved === 'function') {
      resolved = resolved(el, index);
    }
    return transform.dimension ? slideshow._getValuePercentage(resolved, transform.dimension) : resolved;
  }

  // Puts an incoming image into its start state; translations are written in
  // pixels so that the engine starts from exactly there.
  function resetImage(slideshow, image, index, resetProps, direction) {
    var text = '';
    TRANSFORMS.forEach(function (transform) {
      var value = resetProps[transform.name];
      if (value !== undefined) {
        text += transform.open + resolveValue(slideshow, value, transform, direction, image, index) + transform.close;
      }
    });
    if (text !== '') {
      image.style.transform = text;
      image.style.WebkitTransform = text;
    }
    if (resetProps.opacity !== undefined) {
      image.style.opacity = resetProps.opacity;
    }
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
      if (this.slidesTotal === 0) {
        showLoaded(this);
      } else {
        this._preload(function () {
          showLoaded(self);
        });
      }
      return;
    }
    this.current = this.options.startIdx || 0;
    this.dimentions = { width: this.el.offsetWidth, height: this.el.offsetHeight };
    this._init();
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

  Quiltane.prototype.next = function () {
    this._navigate('next');
  };

  Quiltane.prototype.prev = function () {
    this._navigate('prev');
  };

  Quiltane.prototype._init = function () {
    var self = this;
    this._preload(function () {
      showLoaded(self);
    });
    this._initEvents();
  };

  Quiltane.prototype._initEvents = function () {
    var self = this;
    this.debounceResize = debounce(function () {
      self.dimentions = { width: self.el.offsetWidth, height: self.el.offsetHeight };
    }, RESIZE_WAIT);
    window.addEventListener('resize', this.debounceResize);

    this.keyboardFn = function (ev) {
      var keyCode = ev.keyCode || ev.which;
      if (keyCode === KEY_LEFT) {
        self._navigate('prev');
      } else if (keyCode === KEY_RIGHT) {
        self._navigate('next');
      }
    };
    this.el.addEventListener('keydown', this.keyboardFn);
  };

  Quiltane.prototype._preload = function (callback) {
    window.imagesLoaded(this.el, { background: true }, function () {
      if (typeof callback === 'function') {
        callback();
      }
    });
  };

  Quiltane.prototype._navigate = function (direction) {
    if (this.isAnimating || this.slidesTotal < 2) {
      return false;
    }
    this.isAnimating = true;

    var self = this;
    var config = this.options.layoutConfig;
    var leaving = this.slides[this.current];
    var leavingEntry = entryOf(config, leaving.getAttribute('data-layout') || 'layout1') || config.layout1;
    var leavingTitle = leaving.querySelector('.slide__title');

    if (direction === 'next') {
      this.current = this.current < this.slidesTotal - 1 ? this.current + 1 : 0;
    } else {
      this.current = this.current > 0 ? this.current - 1 : this.slidesTotal - 1;
    }

    var coming = this.slides[this.current];
    var comingEntry = entryOf(config, coming.getAttribute('data-layout'));
    var comingTitle = coming.querySelector('.slide__title');

    var outImages = toArray(leaving.querySelectorAll(IMAGES));
    var outPhase = leavingEntry.out;
    var outParams = {
      targets: outImages,
      duration: outPhase.duration,
      easing: outPhase.easing,
      delay: itemsDelay(outPhase.itemsDelay, outImages.length, direction),
      complete: function () {
        // The user may have come back to this slide while it was leaving.
        if (self.slides[self.current] !== leaving) {
          leaving.classList.remove('slide--current');
        }
      }
    };
    this._setAnimationProperties(outParams, outPhase, direction);
    window.anime(outParams);
    this._animateTitle(leavingTitle, 'out');

    var wait = comingEntry && comingEntry.in.delay !== undefined ? comingEntry.in.delay : DEFAULT_WAIT;
    clearTimeout(this.navtime);
    this.navtime = setTimeout(function () {
      self.navtime = null;

      var inImages = toArray(coming.querySelectorAll(IMAGES));
      var inPhase = (comingEntry || config.layout1).in;
      var inParams = {
        targets: inImages,
        duration: inPhase.duration,
        easing: inPhase.easing,
        delay: itemsDelay(inPhase.itemsDelay, inImages.length, direction),
        complete: function () {
          self.isAnimating = false;
        }
      };
      self._setAnimationProperties(inParams, inPhase, direction);

      if (inPhase.resetProps) {
        inImages.forEach(function (image, index) {
          resetImage(self, image, index, inPhase.resetProps, direction);
        });
      }
      if (comingTitle) {
        comingTitle.style.opacity = 0;
      }
      coming.classList.add('slide--current');
      window.anime(inParams);
      self._animateTitle(comingTitle, 'in');
    }, wait);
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
