package vn.vord;

import java.util.ArrayList;
import java.util.List;

// A host that records every call the library makes, as "method|arg|arg".
public final class VordHost {
    public static final List<String> calls = new ArrayList<>();

    public static void showAd() { calls.add("showAd"); }
    public static void showFullAd() { calls.add("showFullAd"); }
    public static void confirmQuitApp() { calls.add("confirmQuitApp"); }
    public static void openRatePage() { calls.add("openRatePage"); }
    public static void confirmAlextBox(String text, int alertId) { calls.add("confirmAlextBox|" + text + "|" + alertId); }
    public static void showLoadingIndicator() { calls.add("showLoadingIndicator"); }
    public static void hideLoadingIndicator() { calls.add("hideLoadingIndicator"); }
    public static void addSelectionLogEvent(String category, String name) {
        calls.add("addSelectionLogEvent|" + category + "|" + name);
    }

    // As a host activity loads the library in its static initialiser, so the natives bind to it.
    public static void loadBridge(String path) { System.load(path); }

    public static String takeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }

    public static native void nativeDidConfirmAlert(int alertId, boolean confirmed);
    public static native void nativeSetBottonBannerHeight(int height);
}
