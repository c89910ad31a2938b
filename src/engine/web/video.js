// Videos of the web build (engine/web/video_player_web.cpp): each plays in an HTML <video>
// element that the browser decodes and shows by itself. The element lies under the canvas; where
// the video's image is drawn, the renderer clears the canvas (canvas.js), so the video shows
// through in its place in the drawing order: what is drawn after it (a close button) stays on
// top, what comes before it is covered, as on the desktop.
'use strict';
var cwVideo = (function () {
  const LOADING = 0, SHOWING = 1, ENDED = 2, FAILED = 3;
  const START_LIMIT_MS = 10000;
  const videos = new Map();  // picture name -> {element, url, state, error, drawn, placed}

  // WebM starts with the EBML magic; everything else is taken for MP4.
  function typeOf(bytes) {
    return bytes[0] === 0x1a && bytes[1] === 0x45 && bytes[2] === 0xdf && bytes[3] === 0xa3 ?
        'video/webm' : 'video/mp4';
  }
  function fail(video, why) {
    if (video.state === ENDED || video.state === FAILED) return;
    video.state = FAILED;
    video.error = why;
    cwLoop.wake();
  }
  function describe(error) {
    const kinds = {1: 'aborted', 2: 'network error', 3: 'cannot decode', 4: 'format not supported'};
    return error ? (kinds[error.code] || 'error ' + error.code) +
            (error.message ? ': ' + error.message : '') : 'cannot play';
  }

  return {
    play(name, file) {
      this.stop(name);
      const video = {element: null, url: '', state: LOADING, error: '', drawn: false, placed: false};
      videos.set(name, video);
      let bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        fail(video, 'no such file');
        return;
      }
      if (bytes.length < 16) {
        fail(video, 'not a video file');
        return;
      }
      const element = document.createElement('video');
      element.className = 'cw-video';
      element.playsInline = true;
      element.preload = 'auto';
      element.addEventListener('loadeddata', () => {
        if (video.state === LOADING) video.state = SHOWING;
        cwLoop.wake();
      });
      element.addEventListener('ended', () => {
        if (video.state !== FAILED) video.state = ENDED;
        cwLoop.wake();
      });
      element.addEventListener('error', () => fail(video, describe(element.error)));
      // A file the browser neither plays nor refuses (cut short inside) must not hold the
      // screen: it fails after a while.
      setTimeout(() => {
        if (video.state === LOADING) fail(video, 'the video did not start');
      }, START_LIMIT_MS);
      video.url = URL.createObjectURL(new Blob([bytes], {type: typeOf(bytes)}));
      element.src = video.url;
      video.element = element;
      document.body.insertBefore(element, document.body.firstChild);
      // Pictures only, as the desktop's player shows them; a muted video may also start
      // without a gesture of the player's.
      element.muted = true;
      element.play().catch((e) => {
        if (e.name !== 'AbortError') fail(video, e.message || e.name);
      });
    },
    stop(name) {
      const video = videos.get(name);
      if (!video) return;
      videos.delete(name);
      if (video.element) {
        video.element.pause();
        video.element.removeAttribute('src');
        video.element.load();
        video.element.remove();
      }
      if (video.url) URL.revokeObjectURL(video.url);
    },
    state(name) {
      const video = videos.get(name);
      return video ? video.state : -1;
    },
    error(name) {
      const video = videos.get(name);
      return video ? video.error : '';
    },
    time(name) {
      const video = videos.get(name);
      return video && video.element ? video.element.currentTime : 0;
    },
    // The element to show for a picture name, once it has a frame.
    element(name) {
      const video = videos.get(name);
      return video && video.element && (video.state === SHOWING || video.state === ENDED) ?
          video.element : null;
    },
    // Videos still loading, or with a first picture no frame has been drawn since, keep the
    // renderer drawing.
    waiting() {
      let count = 0;
      for (const video of videos.values())
        if (video.state === LOADING || (video.state === SHOWING && !video.drawn)) ++count;
      return count;
    },
    beginFrame() {
      for (const video of videos.values()) video.placed = false;
    },
    // Puts the element over the box (0, 0)-(width, height) that `matrix` takes to CSS pixels.
    place(element, matrix, width, height) {
      for (const video of videos.values()) {
        if (video.element !== element) continue;
        video.placed = true;
        element.style.width = width + 'px';
        element.style.height = height + 'px';
        element.style.transform = matrix.toString();
        element.style.visibility = 'visible';
      }
    },
    // Videos the frame did not draw are not seen; one drawn frame after its first picture is
    // all a video waits for, whether its picture was in that frame or not.
    endFrame() {
      for (const video of videos.values()) {
        if (video.element && !video.placed) video.element.style.visibility = 'hidden';
        if (video.state !== LOADING) video.drawn = true;
      }
    },
  };
})();
