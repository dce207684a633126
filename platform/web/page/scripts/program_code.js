// The programs' code: each program's script (its module's factory) and its
// WebAssembly, fetched beside the site's page or taken from inside the
// single file, compiled once and instantiated for each run.
import { base64Bytes, config } from './config.js';

const compiled = new Map();
function compileProgram(name) {
  if (!compiled.has(name)) {
    let module;
    if (config.wasm) {
      module = WebAssembly.compile(base64Bytes(config.wasm[name]));
    } else {
      module = fetch(name + '.wasm').then((response) => {
        if (!response.ok) throw new Error(name + '.wasm: ' + response.status);
        return response.arrayBuffer();
      }).then((bytes) => WebAssembly.compile(bytes));
    }
    compiled.set(name, module);
  }
  return compiled.get(name);
}

// A program's script: the Guide's comes with the page, the others are
// loaded when first needed.
const scripts = new Map();
function loadScript(name) {
  const factory = () => window['Quillory' + name[0].toUpperCase() + name.slice(1)];
  if (!scripts.has(name)) {
    scripts.set(name, factory() ? Promise.resolve() : new Promise((resolve, reject) => {
      const script = document.createElement('script');
      if (config.scripts) {
        script.text = config.scripts[name];
      } else {
        script.src = name + '.js';
        script.onload = resolve;
        script.onerror = () => reject(new Error(name + '.js could not be loaded'));
      }
      document.head.appendChild(script);
      if (config.scripts) resolve();
    }));
  }
  return scripts.get(name).then(factory);
}

// What a program needs before it can start, fetched and compiled ahead:
// its factory and its compiled module.
export function prepareProgram(name) {
  return Promise.all([loadScript(name), compileProgram(name)]);
}
