package vn.vord;

import java.util.ArrayList;
import java.util.List;

// A host that lacks most methods and has one with the wrong signature: those calls must do nothing.
public final class VordHost {
    public static final List<String> calls = new ArrayList<>();

    public static void showFullAd() { calls.add("showFullAd"); }
    public static void confirmAlextBox(String text) { calls.add("confirmAlextBox(wrong)|" + text); }
    public static void hideLoadingIndicator() { throw new IllegalStateException("host failed"); }

    // As a host activity loads the library in its static initialiser, so the natives bind to it.
    public static void loadBridge(String path) { System.load(path); }

    public static String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
}
