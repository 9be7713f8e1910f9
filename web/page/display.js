// The two displays as the worker draws them: the worker sends the parts of each picture that
// changed (RGBA pixels at whole-pixel scales, web/src/WebDisplays.cpp) and the page copies them
// into the canvases. The large display's element carries the dots in its data-dots attribute:
// 18 rows of 67 characters, '#' dark and '.' light, joined by '/'.
"use strict";
var Pebblecast = Pebblecast || {};

Pebblecast.Display = (function () {
    const kLargeSize = [359, 128];
    const large = document.getElementById("grand-ecran");
    const canvases = [Pebblecast.Face.displayCanvas, large];  // by display: 0 face, 1 large

    // Sizes the large display to `scale` canvas pixels per display pixel, shown at one canvas
    // pixel per screen pixel.
    function setLargeScale(scale) {
        const ratio = window.devicePixelRatio || 1;
        large.width = kLargeSize[0] * scale;
        large.height = kLargeSize[1] * scale;
        large.style.width = large.width / ratio + "px";
        large.style.height = large.height / ratio + "px";
    }

    // The display's width in CSS pixels at `scale`.
    function cssWidth(scale) {
        return kLargeSize[0] * scale / (window.devicePixelRatio || 1);
    }

    // The largest whole scale at which the large display fits `width` x `height` CSS pixels.
    function largeScaleFor(width, height) {
        const ratio = window.devicePixelRatio || 1;
        const scale = Math.floor(Math.min(width * ratio / kLargeSize[0],
                                          height * ratio / kLargeSize[1]));
        return Math.min(12, Math.max(1, scale));
    }

    function show(message) {
        for (const change of message.changes) {
            const canvas = canvases[change.display];
            if (change.x + change.width > canvas.width || change.y + change.height > canvas.height)
                continue;  // drawn for a size the canvas no longer has; a whole picture follows
            const image = new ImageData(new Uint8ClampedArray(change.pixels), change.width,
                                        change.height);
            canvas.getContext("2d").putImageData(image, change.x, change.y);
        }
        large.dataset.dots = message.dots;
    }

    // A picture of `width` x `height` RGBA pixels as a PNG file.
    function toPng(width, height, pixels) {
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        canvas.getContext("2d").putImageData(
            new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
        return new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    }

    return {setLargeScale, largeScaleFor, cssWidth, show, toPng};
})();
