// STUB: replaced by the runtime work.
(function (window) {
  'use strict';
  window.Quiltane = function Quiltane() {};
})(window);
