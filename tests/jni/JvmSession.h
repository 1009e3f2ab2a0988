// A real JVM for the host-bridge tests: one per process, with the host class on its class
// path and the bridge library loaded through System.load, as Android loads it.
#pragma once

#include <jni.h>

#include <string>

class JvmSession {
public:
    /// Starts the JVM (once per process) and loads the bridge library into it.
    static JvmSession& get();
    JNIEnv* env() const { return env_; }
    jclass hostClass() const { return host_; }
    /// The calls the host recorded since the last take, one "method|arg|…" per line.
    std::string takeCalls();
    /// Calls a static void method of the host class with (int) or (int, boolean) arguments.
    void callHostNative(const char* name, const char* signature, int a, bool b = false);

private:
    JvmSession();
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass host_ = nullptr;
};
