// The calculator's state between visits and in files. The worker sends the state bytes (the
// desktop program's state file, 34816 bytes) whenever they changed, at most once a second; the
// page keeps the last ones in the browser's storage and gives them back at the next visit.
// "Exporter l'état" saves them as a .QuillonState file, "Importer l'état" reads one: the same
// file as the desktop program's, so a file saved by one opens in the other.
"use strict";
var Pebblecast = Pebblecast || {};

Pebblecast.State = (function () {
    const kStateKey = "pebblecast.etat";
    const kSettingsKey = "pebblecast.reglages";
    const kStateSize = 34816;

    function toBase64(bytes) {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    }

    function fromBase64(text) {
        return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    }

    // Storage may be refused (private browsing, a locked-down profile): the page then works
    // without it.
    function read(key) {
        try {
            return window.localStorage.getItem(key);
        } catch (error) {
            return null;
        }
    }

    function write(key, value) {
        try {
            window.localStorage.setItem(key, value);
            return true;
        } catch (error) {
            return false;
        }
    }

    // The stored state's bytes, or null.
    function load() {
        const text = read(kStateKey);
        if (!text) return null;
        try {
            const bytes = fromBase64(text);
            return bytes.length === kStateSize ? bytes.buffer : null;
        } catch (error) {
            return null;
        }
    }

    function store(buffer) {
        return write(kStateKey, toBase64(new Uint8Array(buffer)));
    }

    function forget() {
        try {
            window.localStorage.removeItem(kStateKey);
        } catch (error) {
            // Nothing stored, nothing to forget.
        }
    }

    // The page's own settings: the projector choices and whether the history is hidden.
    function loadSettings() {
        try {
            return Object.assign({separated: false, contrast: false, historyHidden: false},
                                 JSON.parse(read(kSettingsKey) || "{}"));
        } catch (error) {
            return {separated: false, contrast: false, historyHidden: false};
        }
    }

    function storeSettings(settings) {
        write(kSettingsKey, JSON.stringify(settings));
    }

    function download(blob, name) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    function exportFile(buffer) {
        download(new Blob([buffer], {type: "application/octet-stream"}),
                 "Pebblecast.QuillonState");
    }

    // The bytes of a chosen file, or a French message saying why it cannot be a state.
    async function readFile(file) {
        if (file.size !== kStateSize)
            return {failure: "« " + file.name + " » n'est pas un état de la calculatrice : un " +
                             "état fait exactement 34 816 octets."};
        return {bytes: await file.arrayBuffer()};
    }

    return {load, store, forget, loadSettings, storeSettings, download, exportFile, readFile};
})();
