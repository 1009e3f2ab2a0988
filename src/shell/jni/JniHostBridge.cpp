/*
 * Carries the outbound calls to static methods of a Java class over JNI. attach() must come first,
 * as it stores the VM and a global reference to the class. Each call then fetches the current
 * thread's environment, looks the method up by name and signature, calls it and clears any Java
 * exception. A step that fails ends the call quietly, so a missing Java method costs the request,
 * not the process. Text is passed as UTF-16 because JNI's own UTF-8 functions expect a modified
 * form that encodes characters above U+FFFF differently.
 */
#include "shell/jni/JniHostBridge.h"

#include <vector>

#include "platform/base/Log.h"

namespace {

// Decodes UTF-8 into UTF-16 code units; malformed bytes become U+FFFD.
std::vector<jchar> utf16FromUtf8(const std::string& text) {
    std::vector<jchar> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned c = s[i];
        unsigned cp = 0xFFFD;
        // A malformed byte uses up just itself, so decoding resumes at the very next byte.
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            // For example, C3 94 gives (0x03 << 6) | 0x14 = 0xD4, the letter "Ô".
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
            // Rejects overlong forms: C0 80 would decode to 0. Both bytes are still consumed, so
            // the pair yields one U+FFFD.
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c >> 4) == 0xE && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            // Besides overlong forms this rejects the surrogate range, which UTF-8 may not encode.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c >> 3) == 0x1E && i + 3 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
                   (s[i + 3] & 0xC0) == 0x80) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
            // D83D and lower ten bits DE00.
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units = utf16FromUtf8(utf8);
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    // A failed NewString leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    if (!result) env->ExceptionClear();
    return result;
}

bool JniHostBridge::attach(JavaVM* vm, JNIEnv* env, const char* hostClassName) {
    vm_ = vm;
    // Called from JNI_OnLoad, FindClass uses the class loader that loads the library and so can
    // see the app's classes. On a thread attached from native code it might not, which is why the
    // class is resolved once and kept.
    jclass local = env->FindClass(hostClassName);
    if (!local) {
        env->ExceptionClear();
        platform::log("################# Host class %s not found", hostClassName);
        return false;
    }
    // The local reference ends with the current native call; the global one stays valid for later
    // calls and on other threads.
    hostClass_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return hostClass_ != nullptr;
}

void JniHostBridge::detach(JNIEnv* env) {
    // Without an environment the reference can't be deleted, but both fields are still cleared, so
    // later calls stop in environment().
    if (hostClass_ && env) env->DeleteGlobalRef(hostClass_);
    hostClass_ = nullptr;
    vm_ = nullptr;
}

// A JNIEnv belongs to one thread, so it is fetched for each call and not stored. A thread not
// attached to the VM gets nullptr; it is not attached here.
JNIEnv* JniHostBridge::environment() const {
    if (!vm_ || !hostClass_) return nullptr;
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

jmethodID JniHostBridge::lookUp(JNIEnv* env, const char* name, const char* signature) const {
    jmethodID method = env->GetStaticMethodID(hostClass_, name, signature);
    // A failed lookup leaves NoSuchMethodError pending, which would break the next JNI call.
    if (!method) env->ExceptionClear();
    return method;
}

void JniHostBridge::clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

void JniHostBridge::callVoid(const char* name) {
    JNIEnv* env = environment();
    if (!env) return;
    // "()V" means no arguments and no result, so the Java method must be static with exactly that
    // shape.
    jmethodID method = lookUp(env, name, "()V");
    if (!method) return;
    env->CallStaticVoidMethod(hostClass_, method);
    clearPendingException(env);
}

void JniHostBridge::showAd() { callVoid("showAd"); }
void JniHostBridge::showFullAd() { callVoid("showFullAd"); }
void JniHostBridge::confirmQuitApp() { callVoid("confirmQuitApp"); }
void JniHostBridge::openRatePage() { callVoid("openRatePage"); }
void JniHostBridge::showLoadingIndicator() { callVoid("showLoadingIndicator"); }
void JniHostBridge::hideLoadingIndicator() { callVoid("hideLoadingIndicator"); }

void JniHostBridge::confirmAlextBox(const std::string& text, int alertId) {
    JNIEnv* env = environment();
    if (!env) return;
    // The signature stands for a String and an int with no result; a Java method with other
    // parameters is not found.
    jmethodID method = lookUp(env, "confirmAlextBox", "(Ljava/lang/String;I)V");
    if (!method) return;
    jstring jtext = newJavaString(env, text);
    if (!jtext) return;
    env->CallStaticVoidMethod(hostClass_, method, jtext, static_cast<jint>(alertId));
    clearPendingException(env);
    // Freed by hand so that repeated calls within one long native call do not fill the local
    // reference table.
    env->DeleteLocalRef(jtext);
}

void JniHostBridge::addSelectionLogEvent(const std::string& category, const std::string& name) {
    JNIEnv* env = environment();
    if (!env) return;
    jmethodID method = lookUp(env, "addSelectionLogEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    jstring jcategory = newJavaString(env, category);
    jstring jname = newJavaString(env, name);
    // Both strings are needed for the call, but either may have failed alone, so each is released
    // by its own check below.
    if (jcategory && jname) {
        env->CallStaticVoidMethod(hostClass_, method, jcategory, jname);
        clearPendingException(env);
    }
    if (jcategory) env->DeleteLocalRef(jcategory);
    if (jname) env->DeleteLocalRef(jname);
}
