// The programs' code: each program's script (its module's factory) and its
// WebAssembly, fetched beside the site's page or taken from inside the
// single file, compiled once and instantiated for each run. What fails to
// arrive is forgotten, so that the next ask loads it afresh.
import { base64Bytes, config } from './config.js';
import { CheckConnection } from './trouble.js';

// A program's name as the reader knows it.
export const ProgramNames = { guide: 'The Guide', story: 'Lanternway', notice: 'The magazine\'s notice' };

// A program's file that did not arrive or came damaged: its name, and why.
export class LoadFailure extends Error {
  constructor(file, why) {
    super(file + ': ' + why);
    this.file = file;
    this.why = why;
  }
}

// Keeps `promise` in `cache` under `name` until it fails.
function remember(cache, name, promise) {
  cache.set(name, promise);
  promise.catch(() => {
    if (cache.get(name) === promise) cache.delete(name);
  });
  return promise;
}

async function fetchCode(file) {
  let response;
  try {
    response = await fetch(file);
  } catch (error) {
    throw new LoadFailure(file, 'did not arrive (the connection to the web site failed)');
  }
  if (!response.ok) {
    throw new LoadFailure(file, 'did not arrive (the web site answered ' + response.status +
      (response.status === 404 ? ', not found' : '') + ')');
  }
  try {
    return await response.arrayBuffer();
  } catch (error) {
    throw new LoadFailure(file, 'did not arrive whole (the connection to the web site failed while it came)');
  }
}

const compiled = new Map();
function compileProgram(name) {
  if (!compiled.has(name)) {
    const file = name + '.wasm';
    const bytes = config.wasm ? Promise.resolve().then(() => base64Bytes(config.wasm[name])) : fetchCode(file);
    remember(compiled, name, bytes.then((code) => WebAssembly.compile(code).catch(() => {
      throw new LoadFailure(file, 'arrived damaged');
    }), (error) => {
      throw error instanceof LoadFailure ? error : new LoadFailure(file, 'is damaged');
    }));
  }
  return compiled.get(name);
}

// A program's script: the Guide's comes with the page, the others are
// loaded when first needed.
const scripts = new Map();
function loadScript(name) {
  const factory = () => window['Quillory' + name[0].toUpperCase() + name.slice(1)];
  const file = name + '.js';
  if (!scripts.has(name)) {
    remember(scripts, name, factory() ? Promise.resolve() : new Promise((resolve, reject) => {
      const script = document.createElement('script');
      if (config.scripts) {
        script.text = config.scripts[name];
      } else {
        script.src = file;
        script.onload = resolve;
        script.onerror = () => {
          script.remove();
          reject(new LoadFailure(file, 'did not arrive'));
        };
      }
      document.head.appendChild(script);
      if (config.scripts) resolve();
    }).then(() => {
      if (!factory()) throw new LoadFailure(file, 'arrived damaged');
    }));
  }
  return scripts.get(name).then(factory);
}

// What a program needs before it can start, fetched and compiled ahead:
// its factory and its compiled module.
export function prepareProgram(name) {
  return Promise.all([loadScript(name), compileProgram(name)]);
}

// What the reader is told of a program whose code did not come.
export function programTrouble(name, failure) {
  if (config.wasm) {
    return {
      what: 'This copy of quillory.html is damaged: ' + ProgramNames[name] + '\'s code inside it cannot be used.',
      todo: 'Copy quillory.html again from where it came from, and open the new copy.',
    };
  }
  return {
    what: ProgramNames[name] + ' could not be loaded: its file ' + failure.file + ' ' + failure.why + '.',
    todo: CheckConnection,
    retry: true,
  };
}
