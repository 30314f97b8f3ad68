// The save store's peer on the .NET side: it keeps the same five files with the .NET binary serialiser, so
// the tests can compare the bytes both sides write and read each side's files with the other.
//
//   SavePeer apply <folder> <script>   runs the script's operations on the folder's files
//   SavePeer dump <file> <out>         writes what the file holds, as text lines, to <out>
//
// Script lines and dump lines are tab-separated; every text is the hex of its UTF-8 bytes, "-" for null;
// floats are the hex of their 32 bits.
//   int|bool|float|string <key> <value>   remove the key, add it with the value, write the file
//   bag <slot>...                          write the bag
//   comparer default|ordinal              the comparer of dictionaries created from here on
//   library <name>|-                       the library name written for every class from here on ("-": the
//                                          serialiser's own choice); a name other than the runtime's own
//                                          makes it write a library record before the classes
// A dump is "dict <value type> <version> <bucket count> <comparer class>" then "<key> <value>" lines in the
// dictionary's order, or "bag <length>" then one slot a line.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class SavePeer {
    static readonly UTF8Encoding Utf8 = new UTF8Encoding(false, true);
    static bool ordinalComparer = true;
    static string library = null;

    // Names one library for every class written.
    sealed class LibraryBinder : SerializationBinder {
        public override void BindToName(Type t, out string assemblyName, out string typeName) {
            assemblyName = library;
            typeName = null;
        }
        public override Type BindToType(string assemblyName, string typeName) { return null; }
    }

    static BinaryFormatter Writer() {
        var f = new BinaryFormatter();
        if (library != null) f.Binder = new LibraryBinder();
        return f;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 3 && args[0] == "apply") Apply(args[1], args[2]);
            else if (args.Length == 3 && args[0] == "dump") File.WriteAllText(args[2], Dump(args[1]), Utf8);
            else throw new ArgumentException("usage: SavePeer apply <folder> <script> | dump <file> <out>");
            return 0;
        } catch (Exception e) {
            Console.Error.WriteLine(e);
            return 1;
        }
    }

    static string Text(string hex) {
        if (hex == "-") return null;
        var b = new byte[hex.Length / 2];
        for (int i = 0; i < b.Length; i++) b[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
        return string.Intern(Utf8.GetString(b));  // the same text is the same object, as for the store
    }

    static string Hex(string s) {
        if (s == null) return "-";
        var sb = new StringBuilder();
        foreach (var b in Utf8.GetBytes(s)) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }

    static float Float(string hex) { return BitConverter.ToSingle(BitConverter.GetBytes(Convert.ToUInt32(hex, 16)), 0); }
    static string Hex(float f) { return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }

    static IEqualityComparer<string> NewComparer() {
        if (!ordinalComparer) return EqualityComparer<string>.Default;
        var t = Type.GetType("System.Collections.Generic.InternalStringComparer", true);
        return (IEqualityComparer<string>)Activator.CreateInstance(t, true);
    }

    // The store's setter: read the whole file if it is there, replace the key, write the whole file.
    static void Set<V>(string path, string key, V value) {
        var dict = new Dictionary<string, V>(NewComparer());
        if (File.Exists(path)) {
            using (var f = File.Open(path, FileMode.Open)) dict = new BinaryFormatter().Deserialize(f) as Dictionary<string, V>;
        }
        dict.Remove(key);
        dict.Add(key, value);
        using (var f = File.Create(path)) Writer().Serialize(f, dict);
    }

    static void Apply(string folder, string script) {
        foreach (var line in File.ReadAllLines(script, Utf8)) {
            if (line.Length == 0) continue;
            var f = line.Split('\t');
            switch (f[0]) {
                case "int": Set(folder + "/ints.ply", Text(f[1]), int.Parse(f[2])); break;
                case "bool": Set(folder + "/bools.ply", Text(f[1]), f[2] == "1"); break;
                case "float": Set(folder + "/floats.ply", Text(f[1]), Float(f[2])); break;
                case "string": Set(folder + "/strings.ply", Text(f[1]), Text(f[2])); break;
                case "comparer": ordinalComparer = f[1] == "ordinal"; break;
                case "library": library = f[1] == "-" ? null : f[1]; break;
                case "bag": {
                    var slots = new string[f.Length - 1];
                    for (int i = 1; i < f.Length; i++) slots[i - 1] = Text(f[i]);
                    using (var s = File.Create(folder + "/inventory.ply")) Writer().Serialize(s, slots);
                    break;
                }
                default: throw new ArgumentException("unknown operation " + f[0]);
            }
        }
    }

    static object Field(object o, string name) {
        return o.GetType().GetField(name, BindingFlags.NonPublic | BindingFlags.Instance).GetValue(o);
    }

    static string DumpDict<V>(Dictionary<string, V> d, string type, Func<V, string> show) {
        var buckets = (int[])Field(d, "_buckets");
        var sb = new StringBuilder();
        sb.Append("dict\t" + type + "\t" + Field(d, "_version") + "\t" + (buckets == null ? 0 : buckets.Length) + "\t" +
                  d.Comparer.GetType().FullName + "\n");
        foreach (var p in d) sb.Append(Hex(p.Key) + "\t" + show(p.Value) + "\n");
        return sb.ToString();
    }

    static string Dump(string path) {
        object root;
        using (var f = File.Open(path, FileMode.Open)) root = new BinaryFormatter().Deserialize(f);
        if (root is Dictionary<string, int>) return DumpDict((Dictionary<string, int>)root, "Int32", v => v.ToString());
        if (root is Dictionary<string, bool>) return DumpDict((Dictionary<string, bool>)root, "Boolean", v => v ? "1" : "0");
        if (root is Dictionary<string, float>) return DumpDict((Dictionary<string, float>)root, "Single", v => Hex(v));
        if (root is Dictionary<string, string>) return DumpDict((Dictionary<string, string>)root, "String", v => Hex(v));
        var bag = root as string[];
        if (bag == null) throw new InvalidDataException("unexpected root " + root.GetType());
        var sb = new StringBuilder("bag\t" + bag.Length + "\n");
        foreach (var s in bag) sb.Append(Hex(s) + "\n");
        return sb.ToString();
    }
}
