// The site's service worker, which keeps the site for visits with no
// network (service-worker.js, written by the build). Only the site has one:
// the single file, opened from a folder, needs none and may not register one.
import { config } from './config.js';

export function keepSiteForOffline() {
  if (config.disk || !('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    // A browser that refuses (a private window, a policy) plays on, online only.
    console.warn('Quillory: the site is not kept for offline use:', error.message);
  });
}
