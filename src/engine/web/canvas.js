// The 2D canvas side of the web renderer (engine/web/canvas_renderer.cpp): each call takes its
// numbers from the module's float heap at an offset. Local view units have y up; the maps the
// renderer hands over take them to output pixels.
'use strict';
var cwCanvas = (function () {
  const canvas = document.getElementById('canvas');
  // Not opaque: a video shows through where its image is drawn (video.js).
  const ctx = canvas.getContext('2d');
  const pictures = [];  // handle -> {bitmap, width, height, mean, version} or {video}
  const handles = new Map();  // name -> handle
  const FONT = 'CrosswheelSans';
  let loading = 0;  // pictures asked for and not decoded (or refused) yet

  function css(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
        Math.round(b * 255) + ',' + (a === undefined ? 1 : a) + ')';
  }
  function setMap(h, o) { ctx.setTransform(h[o], h[o + 1], h[o + 2], h[o + 3], h[o + 4], h[o + 5]); }
  function shapePath(shape, x0, y0, x1, y1, radius) {
    ctx.beginPath();
    if (shape === 2) {
      ctx.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0, 0, 2 * Math.PI);
    } else if (shape === 1 && radius > 0) {
      ctx.roundRect(x0, y0, x1 - x0, y1 - y0, Math.min(radius, (x1 - x0) / 2, (y1 - y0) / 2));
    } else {
      ctx.rect(x0, y0, x1 - x0, y1 - y0);
    }
  }
  // Cuts the shape to its fill amount (horizontal, vertical or radial).
  function fillClip(method, amount, fromEnd, clockwise, hw, hh) {
    if (method === 0 || amount >= 1) return;
    ctx.beginPath();
    if (method === 1) {
      const w = 2 * hw * Math.max(0, amount);
      ctx.rect(fromEnd ? hw - w : -hw, -hh, w, 2 * hh);
    } else if (method === 2) {
      const h = 2 * hh * Math.max(0, amount);
      ctx.rect(-hw, fromEnd ? hh - h : -hh, 2 * hw, h);
    } else {
      const r = Math.hypot(hw, hh) * 2, start = Math.PI / 2;
      const sweep = 2 * Math.PI * Math.max(0, amount) * (clockwise ? -1 : 1);
      ctx.moveTo(0, 0);
      ctx.arc(0, 0, r, start, start + sweep, clockwise);
      ctx.closePath();
    }
    ctx.clip();
  }

  // A four-corner gradient is a small picture of the bilinear blend, stretched between its
  // outer pixel centres (the browser's smoothing continues the blend exactly), filled through the
  // shape's path. One picture per set of colours, a few dozen kept. The picture has some size:
  // the browser blends a stretched pixel in 16 steps, which across a 2x2 picture shows as bands.
  const CORNER_SIDE = 32;
  const cornerPictures = new Map();
  function cornerPicture(h, o) {
    const order = [0, 1, 3, 2];  // top-left, top-right, bottom-left, bottom-right
    const rgba = [];
    for (const k of order) {
      const c = o + 25 + 4 * k;
      rgba.push([Math.min(1, h[c] * h[o + 16]), Math.min(1, h[c + 1] * h[o + 17]),
                 Math.min(1, h[c + 2] * h[o + 18]), Math.min(1, h[c + 3])]);
    }
    const key = rgba.map((c) => c.map((v) => Math.round(v * 255)).join(',')).join(';');
    let picture = cornerPictures.get(key);
    if (picture) return picture;
    picture = document.createElement('canvas');
    picture.width = picture.height = CORNER_SIDE;
    const pixels = new ImageData(CORNER_SIDE, CORNER_SIDE);
    for (let y = 0; y < CORNER_SIDE; ++y) {
      const v = y / (CORNER_SIDE - 1);
      for (let x = 0; x < CORNER_SIDE; ++x) {
        const u = x / (CORNER_SIDE - 1), at = 4 * (y * CORNER_SIDE + x);
        for (let i = 0; i < 4; ++i) {
          const top = rgba[0][i] * (1 - u) + rgba[1][i] * u;
          const bottom = rgba[2][i] * (1 - u) + rgba[3][i] * u;
          pixels.data[at + i] = Math.round(255 * (top * (1 - v) + bottom * v));
        }
      }
    }
    picture.getContext('2d').putImageData(pixels, 0, 0);
    if (cornerPictures.size >= 48) cornerPictures.delete(cornerPictures.keys().next().value);
    cornerPictures.set(key, picture);
    return picture;
  }
  function fillCorners(h, o, a) {
    const hw = h[o + 6], hh = h[o + 7];
    ctx.save();
    ctx.clip();
    // Local y points up: the picture's first row (the top edge) goes to +hh.
    ctx.scale(1, -1);
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    ctx.imageSmoothingEnabled = true;
    ctx.drawImage(cornerPicture(h, o), 0.5, 0.5, CORNER_SIDE - 1, CORNER_SIDE - 1, -hw, -hh,
                  2 * hw, 2 * hh);
    ctx.restore();
  }

  // A picture tinted by a colour other than white: the picture's pixels multiplied by it, its
  // alpha kept, made once per picture and colour (a few dozen kept).
  const tinted = new Map();
  function tintedPicture(p, handle, r, g, b) {
    const key = handle + ':' + (p.version || 0) + ':' + Math.round(r * 255) + ',' +
        Math.round(g * 255) + ',' + Math.round(b * 255);
    let picture = tinted.get(key);
    if (picture) return picture;
    picture = document.createElement('canvas');
    picture.width = Math.max(1, p.width);
    picture.height = Math.max(1, p.height);
    const c = picture.getContext('2d');
    c.drawImage(p.bitmap, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = css(r, g, b);
    c.fillRect(0, 0, picture.width, picture.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(p.bitmap, 0, 0);
    if (tinted.size >= 48) tinted.delete(tinted.keys().next().value);
    tinted.set(key, picture);
    return picture;
  }

  // A video's picture: the canvas cleared in its box (as much as the picture is opaque) and the
  // video element put under it.
  function showVideo(element, hw, hh) {
    ctx.globalCompositeOperation = 'destination-out';
    ctx.fillStyle = '#000';
    ctx.fillRect(-hw, -hh, 2 * hw, 2 * hh);
    ctx.globalCompositeOperation = 'source-over';
    const ratio = window.devicePixelRatio || 1;
    const box = new DOMMatrix().scale(1 / ratio, 1 / ratio).multiply(ctx.getTransform())
        .translate(-hw, -hh);
    cwVideo.place(element, box, 2 * hw, 2 * hh);
  }

  return {
    begin(r, g, b) {
      const ratio = window.devicePixelRatio || 1;
      const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
      const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = css(r, g, b);
      ctx.fillRect(0, 0, w, h);
      cwVideo.beginFrame();
      return w;
    },
    height() { return canvas.height; },
    loading() { return loading + cwVideo.waiting(); },
    clip(h, o) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(h[o], h[o + 1], h[o + 2] - h[o], h[o + 3] - h[o + 1]);
      ctx.clip();
    },
    unclip() { ctx.restore(); },
    bars(h, o) {
      const x0 = h[o], y0 = h[o + 1], x1 = x0 + h[o + 2], y1 = y0 + h[o + 3];
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(h[o + 4], h[o + 5], h[o + 6]);
      const w = canvas.width, ht = canvas.height;
      if (y0 >= 0.5) ctx.fillRect(0, 0, w, y0);
      if (ht - y1 >= 0.5) ctx.fillRect(0, y1, w, ht - y1);
      if (x0 >= 0.5) ctx.fillRect(0, y0, x0, y1 - y0);
      if (w - x1 >= 0.5) ctx.fillRect(x1, y0, w - x1, y1 - y0);
      // The bars end the frame.
      cwVideo.endFrame();
    },
    // The picture of a playing video, once it has a frame; -1 before.
    videoPicture(name) {
      const element = cwVideo.element(name);
      if (!element) return -1;
      let handle = handles.get(name);
      if (handle === undefined) {
        handle = pictures.length;
        handles.set(name, handle);
        pictures.push({});
      }
      pictures[handle] = {video: element, width: element.videoWidth, height: element.videoHeight,
                          mean: -1};
      return handle;
    },
    picture(name, file) {
      let handle = handles.get(name);
      if (handle !== undefined) return pictures[handle].bitmap ? handle : -1;
      handle = pictures.length;
      handles.set(name, handle);
      const entry = {bitmap: null, width: 0, height: 0, mean: -1, version: 0};
      pictures.push(entry);
      const show = (blob) => createImageBitmap(blob).then((bitmap) => {
        entry.bitmap = bitmap;
        entry.width = bitmap.width;
        entry.height = bitmap.height;
      });
      ++loading;
      try {
        // An empty file is a stand-in for a picture served beside the page.
        const bytes = FS.readFile(file);
        const loaded = bytes.length > 0 ?
            show(new Blob([bytes])) :
            fetch(file.substring(1)).then((answer) => answer.ok ? answer.blob() : Promise.reject())
                .then(show);
        loaded.catch(() => {}).finally(() => { --loading; });
      } catch (e) {
        --loading;
      }
      return -1;
    },
    framePicture(name, w, h, rgba, version) {
      let handle = handles.get(name);
      if (handle === undefined) {
        handle = pictures.length;
        handles.set(name, handle);
        pictures.push({bitmap: null, width: 0, height: 0, mean: -1, version: -1});
      }
      const entry = pictures[handle];
      if (entry.version !== version) {
        const surface = entry.bitmap instanceof HTMLCanvasElement ? entry.bitmap :
                                                                    document.createElement('canvas');
        surface.width = w;
        surface.height = h;
        const pixels = new ImageData(w, h);
        pixels.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
        surface.getContext('2d').putImageData(pixels, 0, 0);
        entry.bitmap = surface;
        entry.width = w;
        entry.height = h;
        entry.version = version;
        entry.mean = -1;
      }
      return handle;
    },
    meanColor(handle) {
      const entry = pictures[handle];
      if (!entry || !entry.bitmap) return -1;
      if (entry.mean < 0) {
        // A 1x1 draw samples only a few pixels near the middle; a 32x32 grid of samples averaged
        // here gives the picture's real mean, as the desktop renderer takes it.
        const side = 32;
        const small = document.createElement('canvas');
        small.width = small.height = side;
        const c = small.getContext('2d', {willReadFrequently: true});
        c.drawImage(entry.bitmap, 0, 0, side, side);
        const d = c.getImageData(0, 0, side, side).data;
        const sum = [0, 0, 0];
        for (let i = 0; i < d.length; i += 4) {
          sum[0] += d[i], sum[1] += d[i + 1], sum[2] += d[i + 2];
        }
        const n = side * side;
        const channel = (k) => Math.round(sum[k] / n);
        entry.mean = (channel(0) << 16) | (channel(1) << 8) | channel(2);
      }
      return entry.mean;
    },
    image(h, o, handle) {
      let hw = h[o + 6], hh = h[o + 7];
      const shape = h[o + 8], radius = h[o + 9];
      const method = h[o + 10], amount = h[o + 11], fromEnd = h[o + 12] > 0,
            clockwise = h[o + 13] > 0, keepAspect = h[o + 14] > 0, outline = h[o + 15];
      const a = h[o + 19];
      ctx.save();
      setMap(h, o);
      // A shape's outline: the shape grown by the outline's width, underneath it and uncut.
      if (handle < 0 && outline > 0 && h[o + 23] > 0.002) {
        shapePath(shape, -hw - outline, -hh - outline, hw + outline, hh + outline,
                  radius > 0 ? radius + outline : 0);
        ctx.fillStyle = css(h[o + 20], h[o + 21], h[o + 22], h[o + 23]);
        ctx.fill();
      }
      fillClip(method, amount, fromEnd, clockwise, hw, hh);
      if (handle >= 0) {
        const p = pictures[handle];
        if (keepAspect && p.height > 0) {
          const aspect = p.width / p.height;
          if (hw / Math.max(hh, 1e-3) > aspect) hw = hh * aspect; else hh = hw / aspect;
        }
        // Pictures have their first row at the top: flip y for the copy.
        ctx.scale(1, -1);
        ctx.globalAlpha = Math.max(0, Math.min(1, a));
        if (p.video) {
          showVideo(p.video, hw, hh);
        } else {
          const r = h[o + 16], g = h[o + 17], b = h[o + 18];
          const white = r >= 0.998 && g >= 0.998 && b >= 0.998;
          ctx.drawImage(white ? p.bitmap : tintedPicture(p, handle, r, g, b), -hw, -hh, 2 * hw,
                        2 * hh);
        }
      } else if (a > 0.002) {
        shapePath(shape, -hw, -hh, hw, hh, radius);
        if (h[o + 24] > 0) {
          fillCorners(h, o, a);
        } else {
          ctx.fillStyle = css(h[o + 16], h[o + 17], h[o + 18], a);
          ctx.fill();
        }
      }
      ctx.restore();
    },
    text(h, o, runs) {
      const hw = h[o + 6], hh = h[o + 7], size = h[o + 8], bold = h[o + 9] > 0;
      const align = h[o + 10], valign = h[o + 11], wrap = h[o + 12] > 0, spacing = h[o + 13];
      ctx.save();
      setMap(h, o);
      ctx.scale(1, -1);  // y down from here, the box still centred on 0
      ctx.font = (bold ? 'bold ' : '') + size + 'px ' + FONT + ', sans-serif';
      // Runs: 8 hex digits of colour, then the text, each ended by \x1e; lines of words.
      const lines = [[]];
      let lineWidth = 0;
      for (const run of runs.split('\x1e')) {
        if (run.length < 8) continue;
        const color = '#' + run.substring(0, 8);
        const parts = run.substring(8).split('\n');
        parts.forEach((part, i) => {
          if (i > 0) { lines.push([]); lineWidth = 0; }
          const words = wrap ? part.split(/(?<= )/) : [part];
          for (const word of words) {
            const w = ctx.measureText(word).width;
            if (wrap && lineWidth > 0 && lineWidth + w > 2 * hw) { lines.push([]); lineWidth = 0; }
            lines[lines.length - 1].push({text: word, color: color, width: w});
            lineWidth += w;
          }
        });
      }
      // Lines as the desktop lays them out: the font's metrics at the whole pixel size the text
      // is drawn at, each rounded up to a whole pixel (DejaVu Sans: ascender 1901 and height
      // 2384 of 2048 units); one line skip (the height times the spacing, to a whole pixel)
      // before each line but the first, one height for the last, baselines at the ascent.
      const px = Math.max(1, Math.round(size * Math.sqrt(Math.abs(h[o] * h[o + 3] - h[o + 1] * h[o + 2]))));
      const unit = size / px;
      const lineHeight = Math.ceil(px * 2384 / 2048);
      const ascent = Math.ceil(px * 1901 / 2048) * unit, height = lineHeight * unit;
      const skip = Math.max(1, Math.round(lineHeight * spacing)) * unit;
      const total = (lines.length - 1) * skip + height;
      const top = valign === 0 ? -hh : valign === 2 ? hh - total : -total / 2;
      const widths = lines.map((line) => line.reduce((s, p) => s + p.width, 0));
      if (h[o + 14] > 0 && h[o + 18] > 0.002) {
        // High contrast: a rounded dark plate a little larger than the block.
        const widest = Math.max(...widths);
        const left = align === 0 ? -hw : align === 2 ? hw - widest : -widest / 2;
        const padX = size * 0.22, padY = size * 0.08, plateH = total + 2 * padY;
        ctx.beginPath();
        ctx.roundRect(left - padX, top - padY, widest + 2 * padX, plateH,
                      Math.min(plateH / 2, size * 0.4));
        ctx.fillStyle = css(h[o + 15], h[o + 16], h[o + 17], h[o + 18]);
        ctx.fill();
      }
      ctx.textBaseline = 'alphabetic';
      lines.forEach((line, i) => {
        let x = align === 0 ? -hw : align === 2 ? hw - widths[i] : -widths[i] / 2;
        for (const piece of line) {
          ctx.fillStyle = piece.color;
          ctx.fillText(piece.text, x, top + i * skip + ascent);
          x += piece.width;
        }
      });
      ctx.restore();
    },
    // A line as the desktop draws it: a quad per segment, its width and colour running from the
    // start to the end along its length, and with round joins a dot on every inner point.
    line(h, o, count) {
      const w0 = h[o], w1 = h[o + 1], round = h[o + 2] > 0;
      const p = o + 11;
      const along = [0];
      for (let i = 1; i < count; ++i)
        along.push(along[i - 1] + Math.hypot(h[p + 2 * i] - h[p + 2 * i - 2],
                                             h[p + 2 * i + 1] - h[p + 2 * i - 1]));
      const total = along[count - 1];
      if (total < 0.01) return;
      const mix = (k, t) => h[o + 3 + k] * (1 - t) + h[o + 7 + k] * t;
      const colorAt = (t) => css(mix(0, t), mix(1, t), mix(2, t), mix(3, t));
      const widthAt = (t) => Math.max(0, w0 * (1 - t) + w1 * t);
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      for (let i = 0; i + 1 < count; ++i) {
        const x0 = h[p + 2 * i], y0 = h[p + 2 * i + 1], x1 = h[p + 2 * i + 2], y1 = h[p + 2 * i + 3];
        const len = Math.hypot(x1 - x0, y1 - y0);
        if (len < 0.01) continue;
        const nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
        const t0 = along[i] / total, t1 = along[i + 1] / total;
        const h0 = widthAt(t0) / 2, h1 = widthAt(t1) / 2;
        const g = ctx.createLinearGradient(x0, y0, x1, y1);
        g.addColorStop(0, colorAt(t0));
        g.addColorStop(1, colorAt(t1));
        ctx.fillStyle = g;
        ctx.beginPath();
        ctx.moveTo(x0 + nx * h0, y0 + ny * h0);
        ctx.lineTo(x0 - nx * h0, y0 - ny * h0);
        ctx.lineTo(x1 - nx * h1, y1 - ny * h1);
        ctx.lineTo(x1 + nx * h1, y1 + ny * h1);
        ctx.closePath();
        ctx.fill();
      }
      if (round) {
        for (let i = 1; i + 1 < count; ++i) {
          const t = along[i] / total, w = widthAt(t);
          if (w < 1.5) continue;
          ctx.fillStyle = colorAt(t);
          ctx.beginPath();
          ctx.arc(h[p + 2 * i], h[p + 2 * i + 1], w / 2, 0, 2 * Math.PI);
          ctx.fill();
        }
      }
      ctx.restore();
    },
    particles(h, o, count, star) {
      ctx.save();
      setMap(h, o);
      for (let i = 0; i < count; ++i) {
        const q = o + 6 + 8 * i;
        const x = h[q], y = h[q + 1], size = h[q + 2], turn = h[q + 3] * Math.PI / 180;
        ctx.fillStyle = css(h[q + 4], h[q + 5], h[q + 6], h[q + 7]);
        ctx.beginPath();
        if (star) {
          for (let k = 0; k < 10; ++k) {
            const r = (k % 2 ? 0.2 : 0.5) * size, t = turn + Math.PI / 2 + k * Math.PI / 5;
            ctx.lineTo(x + r * Math.cos(t), y + r * Math.sin(t));
          }
          ctx.closePath();
        } else {
          ctx.arc(x, y, size / 2, 0, 2 * Math.PI);
        }
        ctx.fill();
      }
      ctx.restore();
    },
  };
})();
