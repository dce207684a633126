// The page's configuration and its address's settings.
//
// window.QuilloryPage is set by the page before its scripts run:
// { programs: [names] } for the site, whose files (the programs' and the
// disk's, disk.bin) are fetched beside the page, or the same with `disk`
// and `wasm` (base64) and `scripts` (the programs' code) for the single
// file, which fetches nothing. The address may add ?seed=N, ?read-aloud
// and ?gamepad.
export const config = window.QuilloryPage;
export const query = new URLSearchParams(location.search);

// The bytes of the single file's base64 texts (the disk, the programs' code).
export function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
