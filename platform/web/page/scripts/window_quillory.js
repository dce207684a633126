// window.quillory: a read-only view of what runs, its screen and its tones,
// for tests and for the curious. program() is "guide", "story", "notice"
// or "closed"; videoMemory() a copy of the running program's 16,384 bytes
// of video memory; tones() every speaker change as [ms, hz]; ready settles
// once the first program has drawn its first screen.
import { ready, state } from './running.js';

const quillory = Object.freeze({
  program: () => (state.program === 'loading' ? 'guide' : state.program),
  videoMemory: () => {
    const module = state.module;
    if (!module || !module._WebVideoMemory || !module.HEAPU8) return new Uint8Array(16384);
    const at = module._WebVideoMemory();
    return module.HEAPU8.slice(at, at + 16384);
  },
  tones: () => state.tones.map(([ms, hz]) => [ms, hz]),
  ready,
});
Object.defineProperty(window, 'quillory', { value: quillory, enumerable: true });
