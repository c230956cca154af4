package org.quillmoor.game;

/** Stands in for the i-mobile kit's Java module: the device density the game asks once. */
public final class ImobileModule {
    private static float density = 2.0f;
    private static int asked;

    private ImobileModule() {}

    public static synchronized float getDeviceDensity() {
        ++asked;
        return density;
    }
    public static synchronized void setDensity(float value) { density = value; }
    public static synchronized int askedCount() { return asked; }
}
