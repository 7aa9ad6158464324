// The game's pictures in the page's canvas, with its 2D context. Sprites are decoded by
// the browser from the packaged files (SVG or PNG); an SVG is drawn from a bitmap made near
// the size it is shown at, in steps of 2^(1/4), so a scaling animation reuses a few and a
// high-density screen gets sharp edges. Texts are drawn once into bitmaps and reused.
mergeInto(LibraryManager.library, {
  // The page reads how many pictures were drawn and whether the last had every sprite in it.
  // Maps are made here: the library's object is written out as text, which keeps no Map.
  $ChipfallCanvas__postset: 'ChipfallCanvas.bitmaps = new Map(); ChipfallCanvas.texts = new Map(); ' +
                            'Module["chipfallCanvas"] = ChipfallCanvas;',
  $ChipfallCanvas: {
    ctx: null,
    sprites: [],
    stale: false,
    frames: 0,
    complete: false,
    bitmaps: null,  // LRU by insertion order: key → {canvas, cost}
    bitmapCost: 0,
    bitmapBudget: 24 << 20,  // pixels, about 100 MB of RGBA
    texts: null,  // LRU too: key → canvas
    textBudget: 256,
    font: '"DejaVu Sans", Verdana, "Segoe UI", Roboto, Arial, sans-serif',

    context: function() {
      if (!ChipfallCanvas.ctx) ChipfallCanvas.ctx = Module['canvas'].getContext('2d', {alpha: false});
      return ChipfallCanvas.ctx;
    },
    css: function(r, g, b, a) {
      var byte = function(v) { return Math.round(Math.min(Math.max(v, 0), 1) * 255); };
      return 'rgba(' + byte(r) + ',' + byte(g) + ',' + byte(b) + ',' + Math.min(Math.max(a, 0), 1) + ')';
    },
    rasterSize: function(pixels) {
      if (!(pixels > 8)) return 8;
      if (pixels >= 4096) return 4096;
      var step = Math.ceil(4 * Math.log2(pixels / 8) - 1e-4);
      return Math.min(4096, Math.round(8 * Math.pow(2, step / 4)));
    },
    remember: function(map, key, value, cost, budgetName, costName) {
      map.set(key, value);
      if (costName) ChipfallCanvas[costName] += cost;
      var over = function() {
        return costName ? ChipfallCanvas[costName] > ChipfallCanvas[budgetName] : map.size > ChipfallCanvas[budgetName];
      };
      while (over() && map.size > 1) {
        var oldest = map.keys().next().value;
        if (costName) ChipfallCanvas[costName] -= map.get(oldest).cost;
        map.delete(oldest);
      }
      return value;
    },
    recall: function(map, key) {
      var value = map.get(key);
      if (value !== undefined) {
        map.delete(key);
        map.set(key, value);
      }
      return value;
    },
    // The sprite's picture for a drawn size: a bitmap of the SVG, tinted when the colour is
    // not white (the canvas cannot multiply a picture by a colour as it draws it).
    picture: function(sprite, w, h, r, g, b) {
      var image = sprite.image;
      var tinted = r < 1 || g < 1 || b < 1;
      if (!sprite.svg && !tinted) return image;
      var natural = Math.max(image.naturalWidth, image.naturalHeight) || 1;
      var scale = Math.max(w / (image.naturalWidth || 1), h / (image.naturalHeight || 1));
      var size = sprite.svg ? ChipfallCanvas.rasterSize(natural * scale) : natural;
      var rgb = tinted ? ((Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255)) : -1;
      var key = sprite.index + '/' + size + '/' + rgb;
      var found = ChipfallCanvas.recall(ChipfallCanvas.bitmaps, key);
      if (found) return found.canvas;
      var canvas = document.createElement('canvas');
      canvas.width = Math.max(1, Math.round(image.naturalWidth * size / natural));
      canvas.height = Math.max(1, Math.round(image.naturalHeight * size / natural));
      var c = canvas.getContext('2d');
      c.drawImage(image, 0, 0, canvas.width, canvas.height);
      if (tinted) {
        c.globalCompositeOperation = 'multiply';
        c.fillStyle = ChipfallCanvas.css(r, g, b, 1);
        c.fillRect(0, 0, canvas.width, canvas.height);
        c.globalCompositeOperation = 'destination-in';
        c.drawImage(image, 0, 0, canvas.width, canvas.height);
      }
      return ChipfallCanvas.remember(ChipfallCanvas.bitmaps, key, {canvas: canvas, cost: canvas.width * canvas.height},
                                     canvas.width * canvas.height, 'bitmapBudget', 'bitmapCost').canvas;
    },
    // The clip of a radial fill: the share `fill` swept clockwise from straight down, with a
    // point at each corner it passes so the outline stays on the picture's edges.
    radialPath: function(c, hx, hy, fill) {
      var end = fill * 360;
      var corner = Math.atan2(hx, hy) * 180 / Math.PI;
      var angles = [0];
      [corner, 180 - corner, 180 + corner, 360 - corner].forEach(function(a) { if (a > 0 && a < end) angles.push(a); });
      angles.push(end);
      c.beginPath();
      c.moveTo(0, 0);
      angles.forEach(function(degrees) {
        var rad = degrees * Math.PI / 180;
        // Clockwise on screen from straight down, in the canvas's y-down space.
        var dx = -Math.sin(rad), dy = Math.cos(rad);
        var tx = Math.abs(dx) > 1e-6 ? hx / Math.abs(dx) : 1e30;
        var ty = Math.abs(dy) > 1e-6 ? hy / Math.abs(dy) : 1e30;
        var t = Math.min(tx, ty);
        c.lineTo(dx * t, dy * t);
      });
      c.closePath();
      c.clip();
    },
    wrap: function(c, text, width) {
      var lines = [];
      text.split('\n').forEach(function(paragraph) {
        if (!(width > 0)) {
          lines.push(paragraph);
          return;
        }
        var line = '';
        paragraph.split(' ').forEach(function(word) {
          var tried = line ? line + ' ' + word : word;
          if (!line || c.measureText(tried).width <= width) {
            line = tried;
            return;
          }
          lines.push(line);
          line = word;
        });
        lines.push(line);
      });
      return lines;
    },
    // A text as a bitmap: lines broken at spaces to fit `wrap` pixels (0: only at line
    // breaks), each aligned in the width of the longest, in DejaVu Sans's line spacing.
    textBitmap: function(text, size, rgb, wrap, align, bold) {
      var key = text + '\u0000' + size + '/' + rgb + '/' + wrap + '/' + align + '/' + bold;
      var found = ChipfallCanvas.recall(ChipfallCanvas.texts, key);
      if (found) return found;
      var font = (bold ? 'bold ' : '') + size + 'px ' + ChipfallCanvas.font;
      var measure = ChipfallCanvas.context();
      measure.font = font;
      var lines = ChipfallCanvas.wrap(measure, text, wrap);
      var widths = lines.map(function(l) { return Math.ceil(measure.measureText(l).width); });
      var lineHeight = Math.ceil(size * 1.164);
      var canvas = document.createElement('canvas');
      canvas.width = Math.max(1, Math.max.apply(null, widths));
      canvas.height = Math.max(1, lineHeight * lines.length);
      var c = canvas.getContext('2d');
      c.font = font;
      c.fillStyle = rgb;
      c.textBaseline = 'alphabetic';
      lines.forEach(function(line, i) {
        var x = align === 0 ? 0 : align === 2 ? canvas.width - widths[i] : (canvas.width - widths[i]) / 2;
        c.fillText(line, x, i * lineHeight + Math.round(size * 0.928));
      });
      return ChipfallCanvas.remember(ChipfallCanvas.texts, key, canvas, 1, 'textBudget', null);
    },
  },

  chipfall_canvas_begin__deps: ['$ChipfallCanvas'],
  chipfall_canvas_begin: function(r, g, b) {
    var c = ChipfallCanvas.context();
    ChipfallCanvas.frames++;
    ChipfallCanvas.complete = true;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = ChipfallCanvas.css(r, g, b, 1);
    c.fillRect(0, 0, c.canvas.width, c.canvas.height);
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
  },

  chipfall_canvas_define_sprite__deps: ['$ChipfallCanvas'],
  chipfall_canvas_define_sprite: function(index, path) {
    path = UTF8ToString(path);
    var svg = /\.svg$/i.test(path);
    var sprite = {index: index, svg: svg, image: new Image(), ready: false};
    ChipfallCanvas.sprites[index] = sprite;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      sprite.failed = true;
      err('sprite ' + path + ': cannot be read; drawn as nothing');
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: svg ? 'image/svg+xml' : 'image/png'}));
    sprite.image.onload = function() {
      sprite.ready = true;
      ChipfallCanvas.stale = true;
      URL.revokeObjectURL(url);
    };
    sprite.image.onerror = function() {
      sprite.failed = true;
      err('sprite ' + path + ': the browser cannot decode it; drawn as nothing');
      URL.revokeObjectURL(url);
    };
    sprite.image.src = url;
  },

  chipfall_canvas_take_stale__deps: ['$ChipfallCanvas'],
  chipfall_canvas_take_stale: function() {
    var stale = ChipfallCanvas.stale;
    ChipfallCanvas.stale = false;
    return stale ? 1 : 0;
  },

  chipfall_canvas_sprite__deps: ['$ChipfallCanvas'],
  chipfall_canvas_sprite: function(index, cx, cy, w, h, rotation, r, g, b, a, flipX, flipY, fill, fillMethod) {
    var sprite = ChipfallCanvas.sprites[index];
    if (!sprite || !sprite.ready) {
      if (sprite && !sprite.failed) ChipfallCanvas.complete = false;
      return;
    }
    var picture = ChipfallCanvas.picture(sprite, w, h, r, g, b);
    var tw = picture.width || picture.naturalWidth, th = picture.height || picture.naturalHeight;
    var c = ChipfallCanvas.context();
    c.save();
    c.globalAlpha = Math.min(a, 1);
    c.translate(cx, cy);
    if (rotation) c.rotate(-rotation * Math.PI / 180);
    // The part shown and where it goes, before mirroring: a horizontal fill shows the left
    // share of the picture as shown, a vertical fill the bottom share.
    var sx = 0, sy = 0, sw = tw, sh = th, x = -w / 2, y = -h / 2, dw = w, dh = h;
    if (fillMethod === 2 && fill < 1) {
      ChipfallCanvas.radialPath(c, w / 2, h / 2, fill);
    } else if (fillMethod === 0 && fill < 1) {
      sw = Math.max(1, Math.round(tw * fill));
      if (flipX) sx = tw - sw;
      dw = w * sw / tw;
    } else if (fillMethod === 1 && fill < 1) {
      sh = Math.max(1, Math.round(th * fill));
      if (!flipY) sy = th - sh;
      dh = h * sh / th;
      y += h - dh;
    }
    c.translate(x + dw / 2, y + dh / 2);
    if (flipX || flipY) c.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    c.drawImage(picture, sx, sy, sw, sh, -dw / 2, -dh / 2, dw, dh);
    c.restore();
  },

  chipfall_canvas_rect__deps: ['$ChipfallCanvas'],
  chipfall_canvas_rect: function(cx, cy, w, h, rotation, r, g, b, a) {
    var c = ChipfallCanvas.context();
    c.fillStyle = ChipfallCanvas.css(r, g, b, a);
    if (!rotation) {
      c.fillRect(cx - w / 2, cy - h / 2, w, h);
      return;
    }
    c.save();
    c.translate(cx, cy);
    c.rotate(-rotation * Math.PI / 180);
    c.fillRect(-w / 2, -h / 2, w, h);
    c.restore();
  },

  chipfall_canvas_line__deps: ['$ChipfallCanvas'],
  chipfall_canvas_line: function(points, count, width, r, g, b, a) {
    var c = ChipfallCanvas.context();
    var p = points >> 2;
    c.beginPath();
    c.moveTo(HEAPF32[p], HEAPF32[p + 1]);
    for (var i = 1; i < count; ++i) c.lineTo(HEAPF32[p + 2 * i], HEAPF32[p + 2 * i + 1]);
    c.lineWidth = width;
    c.lineJoin = 'bevel';
    c.lineCap = 'butt';
    c.strokeStyle = ChipfallCanvas.css(r, g, b, a);
    c.stroke();
  },

  chipfall_canvas_text__deps: ['$ChipfallCanvas'],
  chipfall_canvas_text: function(text, cx, cy, w, rotation, fontSize, align, bold, r, g, b, a) {
    var size = Math.min(Math.max(fontSize, 1), 512);
    var bitmap = ChipfallCanvas.textBitmap(UTF8ToString(text), size, ChipfallCanvas.css(r, g, b, 1),
                                           Math.round(w), align, bold);
    var left = cx - w / 2;
    var x = align === 0 ? left : align === 2 ? left + w - bitmap.width : cx - bitmap.width / 2;
    // Whole pixels keep glyphs crisp.
    x = Math.round(x);
    var y = Math.round(cy - bitmap.height / 2);
    var c = ChipfallCanvas.context();
    c.save();
    c.globalAlpha = Math.min(a, 1);
    if (rotation) {
      c.translate(cx, cy);
      c.rotate(-rotation * Math.PI / 180);
      c.translate(-cx, -cy);
    }
    c.drawImage(bitmap, x, y);
    c.restore();
  },

  chipfall_canvas_box__deps: ['$ChipfallCanvas'],
  chipfall_canvas_box: function(cx, cy, w, h, radius, top, bottom, outline, outlineWidth) {
    var colour = function(p) {
      var i = p >> 2;
      return ChipfallCanvas.css(HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2], HEAPF32[i + 3]);
    };
    var path = function(c, x, y, bw, bh, r) {
      r = Math.max(0, Math.min(r, bw / 2, bh / 2));
      c.beginPath();
      c.moveTo(x + r, y);
      c.arcTo(x + bw, y, x + bw, y + bh, r);
      c.arcTo(x + bw, y + bh, x, y + bh, r);
      c.arcTo(x, y + bh, x, y, r);
      c.arcTo(x, y, x + bw, y, r);
      c.closePath();
    };
    var c = ChipfallCanvas.context();
    var x = cx - w / 2, y = cy - h / 2;
    var fill = c.createLinearGradient(0, y, 0, y + h);
    fill.addColorStop(0, colour(top));
    fill.addColorStop(1, colour(bottom));
    path(c, x, y, w, h, radius);
    c.fillStyle = fill;
    c.fill();
    var border = Math.min(outlineWidth, w / 2, h / 2);
    if (border > 0 && HEAPF32[(outline >> 2) + 3] > 0) {
      // Inside the edge, as the window draws it.
      path(c, x + border / 2, y + border / 2, w - border, h - border, radius - border / 2);
      c.lineWidth = border;
      c.strokeStyle = colour(outline);
      c.stroke();
    }
  },

  chipfall_canvas_clip__deps: ['$ChipfallCanvas'],
  chipfall_canvas_clip: function(x, y, w, h) {
    var c = ChipfallCanvas.context();
    c.save();
    c.beginPath();
    c.rect(x, y, w, h);
    c.clip();
  },

  chipfall_canvas_unclip__deps: ['$ChipfallCanvas'],
  chipfall_canvas_unclip: function() {
    ChipfallCanvas.context().restore();
  },
});
