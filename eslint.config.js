// Lint settings for the browser runtime (a plain ES5 script, like the 2016
// libraries it runs beside) and for the Node.js tools around it.
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  {
    files: ['runtime/**/*.js'],
    languageOptions: {
      ecmaVersion: 5,
      sourceType: 'script',
      globals: { ...globals.browser }
    },
    rules: {
      strict: ['error', 'function'],
      'no-implicit-globals': 'error',
      eqeqeq: 'error'
    }
  },
  {
    // Node.js programs; functions passed to page.evaluate run in the page.
    files: ['tests/browser/**/*.mjs', 'scripts/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser }
    },
    rules: {
      eqeqeq: 'error'
    }
  },
  {
    files: ['eslint.config.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } }
  }
];
