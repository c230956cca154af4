package org.quillmoor.game;

/**
 * The phone's renderer thread: Java calls into native code once a frame and the game's frame runs inside
 * that call, so every local reference the frame leaves behind piles up in that one native frame.
 */
public final class GameLoop {
    private GameLoop() {}

    public static native void frame();

    public static void runFrame() { frame(); }
}
